#pragma once

#include "fakes/Fakes.h"
#include "power/RunAction.h"
#include "support/FileBytes.h"
#include "support/NativeFileStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace lullmark {

// A schedule list, its file in a fresh folder, and the dispatch on a recording power system.
class DispatchFixture : public ::testing::Test {
protected:
    std::string bytesOnDisk() const { return testing::fileBytes(dir.filePath("rebootdata.qv")); }

    testing::TempFolder dir;
    fakes::EventYield yield;
    fakes::SettingsStore settings;
    fakes::PowerSystem power;
    testing::NativeFileStore files;
    ScheduleList list;
    ScheduleFile file{files, yield, dir.path()};
    ScheduledDispatch dispatch{list, file, settings, power};

    // Adds the lines as the editor does: to the file, and so to the list.
    void addSaved(std::initializer_list<std::string> lines) {
        for (const std::string& line : lines) {
            file.save(list, {LineChange::Kind::Add, line}, IfNotSaved::KeepForNextSave);
        }
    }

    // A folder where the schedule file would go: no save can replace it.
    void blockSaving() { ASSERT_TRUE(std::filesystem::create_directory(file.path())); }
};

} // namespace lullmark
