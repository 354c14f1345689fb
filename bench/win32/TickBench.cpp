// How long the window's tick takes on Windows over a schedule of 100,000 entries with nothing due,
// on the program's own event yield, file store and text order: the medians and the longest of
// the ticks, in milliseconds. Google Benchmark is not to be had for the Windows build here, so
// this program times the ticks itself; run it by hand (under Wine: wine tick_bench.exe).

#include "../StandIns.h"
#include "platform/win32/Win32EventYield.h"
#include "platform/win32/Win32FileStore.h"
#include "platform/win32/Win32TextOrder.h"
#include "power/RunAction.h"
#include "schedule/ErrorReport.h"
#include "schedule/SchedulerTick.h"
#include "schedule/ServedRecord.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int Ticks = 15;

std::string newFolder() {
    char temporary[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temporary);
    const std::string folder =
        std::string(temporary) + "lullmark-tick-bench-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

} // namespace

int main() {
    using namespace lullmark;
    Win32EventYield yield;
    Win32FileStore files;
    const Win32TextOrder order;
    const std::string folder = newFolder();
    ScheduleFile file(files, yield, folder);
    ScheduleList list(order);
    std::vector<std::string> lines;
    for (int i = 0; i < Entries; ++i) {
        lines.push_back(entry(i));
    }
    list.addAll(std::move(lines));
    file.SetFileData(list);

    NoSettings settings;
    NoPower power;
    SilentBoxes boxes;
    FixedClock clock;
    NoLauncher launcher;
    ScheduledDispatch dispatch(list, file, settings, power);
    ErrorReport report(boxes, launcher);
    ServedRecord served(files, folder);
    WarnedRecord warned(files, folder);
    SchedulerTick tick(list, clock, yield, dispatch, report, boxes, served, warned);

    std::vector<double> ms;
    for (int i = 0; i < Ticks; ++i) {
        const auto start = std::chrono::steady_clock::now();
        tick.TimerData_Timer();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("tick over %d entries, nothing due, %d ticks: median %.1f ms, longest %.1f ms\n",
                list.count(), Ticks, ms[ms.size() / 2], ms.back());
    DeleteFileA(file.path().c_str());
    DeleteFileA(served.path().c_str());
    RemoveDirectoryA(folder.c_str());
    return 0;
}
