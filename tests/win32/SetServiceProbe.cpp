// set_service_probe PROGRAM: chooses Set Service in the window of the given lullmark.exe as a
// user would, prints the question it asks, answers No and leaves by Exit. The Windows package's
// test runs it on the installed copy. Says what went wrong and ends with 1 when anything did.

#include "ProgramWindow.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: set_service_probe PROGRAM\n";
        return 2;
    }
    using lullmark::testing::ProgramWindow;
    ProgramWindow program(ProgramWindow::InPlace{argv[1]});
    program.start();
    if (program.window() == nullptr) {
        std::cerr << "set_service_probe: " << argv[1] << " showed no window\n";
        return 1;
    }
    program.chooseMenuItem("SetServiceM");
    const lullmark::testing::ShownBox box = program.waitForBox();
    if (box.window == nullptr) {
        std::cerr << "set_service_probe: Set Service showed no box\n";
        return 1;
    }
    std::cout << box.text << "\n";
    program.answer(box, IDNO);
    program.chooseMenuItem("ExitM");
    if (!program.waitForEnd()) {
        std::cerr << "set_service_probe: the program did not end after Exit\n";
        return 1;
    }
    return 0;
}
