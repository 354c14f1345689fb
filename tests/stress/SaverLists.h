#pragma once

#include "schedule/ScheduleList.h"

#include <string>
#include <vector>

namespace lullmark::testing {

constexpr int SaverListLength = 400;

// The two schedules a saver called `name` writes in turn: which is 0 or 1. No two savers'
// schedules and no two of one saver are alike, so a file that mixes them shows.
inline ScheduleList saverList(const std::string& name, int which) {
    std::vector<std::string> lines;
    for (int i = 0; i < SaverListLength; ++i) {
        const int minute = i % 60;
        lines.push_back(std::to_string(1 + i % 12) + (minute < 10 ? ":0" : ":") +
                        std::to_string(minute) + " PM-Reboot-Repeat YES-" + name + " " +
                        std::to_string(which) + " " + std::to_string(i));
    }
    ScheduleList list;
    list.addAll(std::move(lines));
    return list;
}

} // namespace lullmark::testing
