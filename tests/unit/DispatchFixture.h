#pragma once

#include "fakes/Fakes.h"
#include "platform/qt/QtFileStore.h"
#include "power/RunAction.h"
#include "support/FileBytes.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lullmark {

// A schedule list, its file in a fresh folder, and the dispatch on a recording power system.
class DispatchFixture : public ::testing::Test {
protected:
    std::string bytesOnDisk() const {
        return testing::fileBytes(dir.filePath(QStringLiteral("rebootdata.qv")));
    }

    QTemporaryDir dir;
    fakes::EventYield yield;
    fakes::SettingsStore settings;
    fakes::PowerSystem power;
    QtFileStore files;
    ScheduleList list;
    ScheduleFile file{files, yield, dir.path().toStdString()};
    ScheduledDispatch dispatch{list, file, yield, settings, power};
};

} // namespace lullmark
