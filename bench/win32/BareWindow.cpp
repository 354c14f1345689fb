// The floor of the Windows program's start: a bare Win32 window of the main window's size with
// the same menu bar and nothing else, shown as the program shows its own.

#include "shell/layout/Form1Rows.h"

#include <windows.h>

#include <string>

namespace {

// Twips are 1/1440 inch, so a length in twips times the dpi over 1440 gives pixels: at 96 dpi,
// 1440 twips become 96.
constexpr int TwipsPerInch = 1440;
constexpr DWORD WindowStyle = WS_OVERLAPPEDWINDOW;

// Item ids restart at 100 in every popup, so ids repeat across menus; no code here tells the
// commands apart.
HMENU menuBar() {
    HMENU bar = CreateMenu();
    for (const lullmark::layout::MenuRow& menu : lullmark::layout::Menus) {
        HMENU popup = CreatePopupMenu();
        for (int i = 0; i < menu.itemCount; ++i) {
            const lullmark::layout::MenuItemRow& item = menu.items[static_cast<std::size_t>(i)];
            const std::string caption(item.caption);
            if (item.caption == lullmark::layout::Separator) {
                AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
            } else {
                AppendMenuA(popup, MF_STRING, static_cast<UINT_PTR>(100 + i), caption.c_str());
            }
        }
        const std::string caption(menu.caption);
        // With MF_POPUP the id argument carries the popup's handle, and the popup is then
        // destroyed together with the bar.
        AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), caption.c_str());
    }
    return bar;
}

// DefWindowProcA answers WM_CLOSE by destroying the window; the WM_DESTROY that follows posts the
// quit message that ends the loop in WinMain.
LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);

    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)); // the arrow
    // A class brush given as a system colour must be the colour's index plus one.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = "BareWindow";
    RegisterClassExA(&windowClass);

    RECT outer{0, 0, MulDiv(lullmark::layout::ClientWidth, dpi, TwipsPerInch),
               MulDiv(lullmark::layout::ClientHeight, dpi, TwipsPerInch)};
    // Grows the client area by frame, title and menu bar (TRUE). Left and top turn negative, so
    // the size is taken as differences.
    AdjustWindowRectEx(&outer, WindowStyle, TRUE, 0);
    HWND window = CreateWindowExA(0, windowClass.lpszClassName, "Bare window", WindowStyle,
                                  CW_USEDEFAULT, CW_USEDEFAULT, outer.right - outer.left,
                                  outer.bottom - outer.top, nullptr, menuBar(), instance, nullptr);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);

    MSG message;
    // GetMessageA gives 0 for WM_QUIT and -1 on an error; both end the loop.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}
