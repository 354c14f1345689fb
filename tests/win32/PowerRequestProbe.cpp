// Makes one real power request through the program's Windows backend, read from a command line
// as the program reads its own ("/logoff", "/lock /force"). It runs only under Wine, where a
// request ends the Wine session at most; on Windows it would end the real one, so it refuses.
// "/end" ends the process through the program's process end instead.

#include "platform/NativePowerSystem.h"
#include "platform/win32/Win32ProcessEnd.h"
#include "power/ExecutePowerAction.h"
#include "shell/CommandLine.h"

#include <windows.h>

#include <iostream>
#include <string>

namespace {

bool runningUnderWine() {
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

} // namespace

int main(int argc, char* argv[]) {
    std::string argumentText;
    for (int i = 1; i < argc; ++i) {
        argumentText += (i > 1 ? " " : "") + std::string(argv[i]);
    }
    if (argumentText == "/end") {
        std::cout << "ending"; // left in the buffer: the process end must flush it
        lullmark::Win32ProcessEnd().endNow();
    }
    if (!runningUnderWine()) {
        std::cerr << "power_request_probe: runs only under Wine\n";
        return 2;
    }
    const auto request = lullmark::readCommandLine(argumentText);
    if (!request.action) {
        std::cerr << lullmark::commandLineUsage() << '\n';
        return 2;
    }
    const auto power = lullmark::makeNativePowerSystem();
    lullmark::executePowerAction(*power, *request.action, request.tickForce);
    std::cout << "returned" << std::endl;
    return 0;
}
