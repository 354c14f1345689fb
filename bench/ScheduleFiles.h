#pragma once

#include "StandIns.h"
#include "platform/qt/QtFileStore.h"
#include "schedule/ScheduleFile.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace lullmark {

inline std::vector<std::string> entries(int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        lines.push_back(entry(i));
    }
    return lines;
}

// Writes a schedule of `count` entries into `folder`, in the order the program keeps them.
inline void writeScheduleFile(const std::string& folder, int count, const TextOrder& order) {
    ScheduleList list(order);
    list.addAll(entries(count));
    NoYield yield;
    QtFileStore files;
    ScheduleFile(files, yield, folder).SetFileData(list);
}

// Writes a schedule of `count` entries into `folder` in an order of chance, the same each time,
// as a file edited by hand or by another program may hold them.
inline void writeShuffledScheduleFile(const std::string& folder, int count) {
    std::vector<std::string> lines = entries(count);
    std::shuffle(lines.begin(), lines.end(), std::mt19937(count));
    NoYield yield;
    QtFileStore files;
    files.replace(ScheduleFile(files, yield, folder).path(), encodeSchedule(lines, yield));
}

} // namespace lullmark
