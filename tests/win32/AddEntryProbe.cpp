// add_entry_probe PROGRAM [LINE]: adds one entry through the window of the given lullmark.exe as
// a user's clicks and keys would (a reboot, repeated every day at 10:30 PM), confirms it, then,
// given a LINE (from 0), selects that line of the list and removes it by Remove It, and leaves
// by Exit. The Windows package's test runs it on the installed copy. Says what went wrong
// and ends with 1 when anything did.

#include "ProgramWindow.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: add_entry_probe PROGRAM [LINE]\n";
        return 2;
    }
    using lullmark::testing::ProgramWindow;
    ProgramWindow program(ProgramWindow::InPlace{argv[1]});
    program.start();
    if (program.window() == nullptr) {
        std::cerr << "add_entry_probe: " << argv[1] << " showed no window\n";
        return 1;
    }
    program.startAddingADailyReboot();
    const lullmark::testing::ShownBox box = program.waitForBox();
    if (box.window == nullptr) {
        std::cerr << "add_entry_probe: Add It showed no box\n";
        return 1;
    }
    std::cout << box.text << "\n";
    program.answer(box, IDOK);
    if (argc == 3) {
        program.selectLine(std::stoi(argv[2]));
        program.click("Command2");
    }
    program.chooseMenuItem("ExitM");
    if (!program.waitForEnd()) {
        std::cerr << "add_entry_probe: the program did not end after Exit\n";
        return 1;
    }
    return 0;
}
