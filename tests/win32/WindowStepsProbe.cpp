// window_steps_probe PROGRAM STEP...: starts the given lullmark.exe where it lies (printing its
// power requests) and drives its window as a user's clicks and keys would, one step after the
// other, saying on standard output what each step saw. For the full-disk and read-only tests
// under Wine, which prepare the schedule's folder first and check the files after.
//
//   add          Add It for a reboot repeated every day at 10:30 PM; prints "box: TEXT" for the
//                box it shows (answered with OK), or "no box"
//   remove ROW   selects the ROW (from 0) and clicks Remove It; prints the box it shows, answered,
//                or "no box" when none came within a few seconds (a save that worked says nothing)
//   await-box S  waits up to S seconds for a box and prints it, leaving it unanswered
//   answer       answers the box that stands with OK
//   sleep S      waits S seconds
//   next-minute S  waits until S seconds into the next minute of the local clock
//   at HH:MM:SS  waits until that local time, unless it has passed (within the last 12 hours)
//   tick         tells the window the clock was set, on which it serves the minute at once, as
//                its timer would within the minute
//   time         prints the local time as "time: HH:MM:SS"
//   output       prints the power requests the program printed so far, each as "output: LINE"
//   exit         chooses Exit and waits for the program's end
// Ends with 1, saying why on standard error, when the program showed no window or did not end
// after Exit; the program still running at the end is ended.

#include "ProgramWindow.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

namespace {

using lullmark::testing::ProgramWindow;
using lullmark::testing::ShownBox;

void tell(const ShownBox& box) {
    if (box.window == nullptr) {
        std::cout << "no box\n";
        return;
    }
    std::string text = box.text;
    for (char& c : text) {
        c = c == '\r' || c == '\n' ? ' ' : c;
    }
    std::cout << "box: " << text << "\n";
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: window_steps_probe PROGRAM STEP...\n";
        return 2;
    }
    ProgramWindow program(ProgramWindow::InPlace{argv[1]});
    program.start();
    if (program.window() == nullptr) {
        std::cerr << "window_steps_probe: " << argv[1] << " showed no window\n";
        return 1;
    }
    ShownBox standing;
    for (int i = 2; i < argc; ++i) {
        const std::string step = argv[i];
        const auto number = [&] { return i + 1 < argc ? std::atoi(argv[++i]) : 0; };
        if (step == "add") {
            program.startAddingADailyReboot();
            const ShownBox box = program.waitForBox();
            tell(box);
            if (box.window != nullptr) {
                program.answer(box, IDOK);
            }
        } else if (step == "remove") {
            program.selectLine(number());
            program.startClick("Command2");
            const ShownBox box = program.waitForBox(5000);
            tell(box);
            if (box.window != nullptr) {
                program.answer(box, IDOK);
            }
        } else if (step == "await-box") {
            standing = program.waitForBox(static_cast<DWORD>(number()) * 1000);
            tell(standing);
        } else if (step == "answer") {
            if (standing.window != nullptr) {
                program.answer(standing, IDOK);
                standing = {};
            }
        } else if (step == "sleep") {
            Sleep(static_cast<DWORD>(number()) * 1000);
        } else if (step == "next-minute") {
            const int into = number();
            SYSTEMTIME now{};
            GetLocalTime(&now);
            Sleep(static_cast<DWORD>((60 - now.wSecond + into) * 1000 - now.wMilliseconds));
        } else if (step == "at") {
            unsigned hour = 0, minute = 0, second = 0;
            if (i + 1 >= argc || std::sscanf(argv[++i], "%u:%u:%u", &hour, &minute, &second) != 3) {
                std::cerr << "window_steps_probe: at takes HH:MM:SS\n";
                return 2;
            }
            SYSTEMTIME now{};
            GetLocalTime(&now);
            constexpr long Day = 24 * 3600;
            const long target = static_cast<long>(hour * 3600 + minute * 60 + second);
            const long current = now.wHour * 3600L + now.wMinute * 60L + now.wSecond;
            const long ahead = ((target - current) % Day + Day) % Day;
            if (ahead > 0 && ahead < Day / 2) {
                Sleep(static_cast<DWORD>(ahead * 1000 - now.wMilliseconds));
            }
        } else if (step == "tick") {
            PostMessageA(program.window(), WM_TIMECHANGE, 0, 0);
        } else if (step == "time") {
            SYSTEMTIME now{};
            GetLocalTime(&now);
            char text[16] = {};
            std::snprintf(text, sizeof text, "%02u:%02u:%02u", now.wHour, now.wMinute, now.wSecond);
            std::cout << "time: " << text << "\n";
        } else if (step == "output") {
            std::istringstream lines(program.output());
            for (std::string line; std::getline(lines, line);) {
                std::cout << "output: " << line << "\n";
            }
        } else if (step == "exit") {
            program.chooseMenuItem("ExitM");
            if (!program.waitForEnd()) {
                std::cerr << "window_steps_probe: the program did not end after Exit\n";
                return 1;
            }
        } else {
            std::cerr << "window_steps_probe: no step " << step << "\n";
            return 2;
        }
        std::cout.flush();
    }
    return 0;
}
