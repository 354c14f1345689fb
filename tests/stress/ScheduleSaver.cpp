// Saves one of its two schedules after the other, a given number of times, into the schedule
// file of a folder: schedule_saver FOLDER NAME SAVES. Exits 1 when a save fails.
#include "SaverLists.h"
#include "fakes/Fakes.h"

#include "platform/qt/QtFileStore.h"
#include "schedule/ScheduleFile.h"

#include <array>
#include <cstdio>
#include <string>

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: schedule_saver FOLDER NAME SAVES\n");
        return 2;
    }
    lullmark::fakes::EventYield yield;
    lullmark::QtFileStore files;
    lullmark::ScheduleFile file(files, yield, argv[1]);
    const std::array<lullmark::ScheduleList, 2> lists{lullmark::testing::saverList(argv[2], 0),
                                                      lullmark::testing::saverList(argv[2], 1)};
    const int saves = std::stoi(argv[3]);
    for (int save = 0; save < saves; ++save) {
        if (!file.SetFileData(lists[save % 2])) {
            return 1;
        }
    }
    return 0;
}
