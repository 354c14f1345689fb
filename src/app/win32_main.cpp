#include "companion/win32/Win32ServiceState.h"
#include "companion/win32/Win32WindowLock.h"
#include "platform/ChosenPowerSystem.h"
#include "platform/DataLocation.h"
#include "platform/Product.h"
#include "platform/win32/Win32ApplicationFolder.h"
#include "platform/win32/Win32Clock.h"
#include "platform/win32/Win32CommandLine.h"
#include "platform/win32/Win32EventYield.h"
#include "platform/win32/Win32FileStore.h"
#include "platform/win32/Win32Launcher.h"
#include "platform/win32/Win32MessageBoxes.h"
#include "platform/win32/Win32ProcessEnd.h"
#include "platform/win32/Win32SettingsStore.h"
#include "platform/win32/Win32SingleWindow.h"
#include "platform/win32/Win32TextOrder.h"
#include "shell/SecondStart.h"
#include "shell/win32/Win32Form1.h"

#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

// A file URL of a local path: forward slashes, and every byte but the plain ones escaped.
std::string fileUrl(const std::string& path) {
    constexpr char Hex[] = "0123456789ABCDEF";
    std::string url = "file:///";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            url += '/';
        } else if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                   (byte >= '0' && byte <= '9') ||
                   std::string_view("-._~/:").find(c) != std::string_view::npos) {
            url += c;
        } else {
            url += '%';
            url += Hex[byte >> 4];
            url += Hex[byte & 15];
        }
    }
    return url;
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // A DLL planted beside the program or in the current folder is never loaded.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    lullmark::Win32MessageBoxes boxes;
    const auto power = lullmark::choosePowerSystem();

    // A start while a window runs does what its command line asks, then brings that window
    // forward instead of opening a second one over the same schedule.
    const lullmark::Win32SingleWindow oneWindow;
    if (!oneWindow.isFirst()) {
        lullmark::carryOutCommandLine(lullmark::processArgumentText(), *power, boxes);
        return oneWindow.askToShow(lullmark::Win32Form1::WindowClass,
                                   lullmark::Win32Form1::ShowMessage)
                   ? EXIT_SUCCESS
                   : EXIT_FAILURE;
    }

    lullmark::Win32EventYield yield;
    lullmark::Win32SettingsStore settings;
    lullmark::Win32Launcher launcher;
    lullmark::Win32Clock clock;
    lullmark::Win32ProcessEnd end;
    lullmark::Win32FileStore files;
    const lullmark::Win32TextOrder textOrder;
    const std::string folder = lullmark::applicationFolder();
    const std::string scheduleFolder = lullmark::scheduleFolder(files, folder);
    // Tells a running Lullmark service to leave the schedule to this window.
    const lullmark::Win32WindowLock windowLock(lullmark::windowLockPath(scheduleFolder));
    const std::string helpPage = fileUrl(folder + std::string(lullmark::product::PathSeparator) +
                                         std::string(lullmark::product::HelpPageFile));

    lullmark::Win32ServiceState serviceState(folder);
    lullmark::Win32Form1 form({boxes, yield, settings, launcher, clock, end, *power, files,
                               textOrder, folder, scheduleFolder, helpPage,
                               lullmark::processArgumentText(), &serviceState},
                              instance);
    boxes.setOwner(form.window());
    form.Form_Load();
    if (!form.isHiddenToTray()) {
        ShowWindow(form.window(), SW_SHOW);
        UpdateWindow(form.window());
    }

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageA(form.window(), &message)) { // Tab, arrows, Enter and Space
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    return static_cast<int>(message.wParam);
}
