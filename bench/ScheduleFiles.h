#pragma once

#include "StandIns.h"
#include "platform/qt/QtFileStore.h"
#include "schedule/ScheduleFile.h"

#include <string>
#include <vector>

namespace lullmark {

// Writes a schedule of `count` entries into `folder`, in the order the program keeps them.
inline void writeScheduleFile(const std::string& folder, int count, const TextOrder& order) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        lines.push_back(entry(i));
    }
    ScheduleList list(order);
    list.addAll(std::move(lines));
    NoYield yield;
    QtFileStore files;
    ScheduleFile(files, yield, folder).SetFileData(list);
}

} // namespace lullmark
