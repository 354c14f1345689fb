// Makes one lock request the way the service does, through the real calls: the service program
// named on the command line is started in the console user's session and makes it there. Under
// Wine that session is the test's own, where the program prints its request; a request that
// could not be handed over, or that the program refused, is told on standard error.

#include "companion/win32/ConsoleSessionCalls.h"
#include "companion/win32/ServicePowerSystem.h"
#include "platform/win32/Win32PowerCalls.h"

#include <windows.h>

#include <iostream>
#include <string>

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::cerr << "usage: console_request_probe SERVICE-PROGRAM\n";
        return 2;
    }
    lullmark::RealWin32PowerCalls calls;
    lullmark::RealConsoleSessionCalls session;
    lullmark::ServicePowerSystem power(calls, session, argv[1]);
    power.lockWorkStation();
    std::cout << "returned" << std::endl;
    return 0;
}
