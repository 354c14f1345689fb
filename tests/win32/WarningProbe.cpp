// Answers the warning that the service started in the console user's session as that user
// would: waits for it (up to the seconds given), prints its text and chooses "Not this time".
// Under Wine that session is the test's own, on its virtual display.

#include <windows.h>

#include <array>
#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: warning_probe SECONDS\n";
        return 2;
    }
    const int patienceMs = std::atoi(argv[1]) * 1000;
    HWND warning = nullptr;
    for (int waited = 0; waited < patienceMs; waited += 250) {
        warning = FindWindowA("LullmarkWarning", nullptr);
        if (warning != nullptr && IsWindowVisible(warning)) {
            break;
        }
        warning = nullptr;
        Sleep(250);
    }
    if (warning == nullptr) {
        std::cerr << "warning_probe: no warning came\n";
        return 1;
    }
    std::array<char, 512> text{};
    GetWindowTextA(FindWindowExA(warning, nullptr, "STATIC", nullptr), text.data(),
                   static_cast<int>(text.size()));
    std::cout << "warning: " << text.data() << std::endl;
    HWND notThisTime = FindWindowExA(warning, nullptr, "BUTTON", "Not this time");
    if (notThisTime == nullptr) {
        std::cerr << "warning_probe: the warning offers no \"Not this time\"\n";
        return 1;
    }
    SendMessageA(notThisTime, BM_CLICK, 0, 0);
    std::cout << (IsWindow(warning) ? "still shown" : "declined") << std::endl;
    return 0;
}
