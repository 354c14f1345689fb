#include "platform/win32/Win32MessageBoxes.h"

#include <array>
#include <string>
#include <string_view>

namespace lullmark {
namespace {

HHOOK widening = nullptr;

// The width of a title bar that shows the whole title beside its icon and buttons, in the
// desktop's caption font; a quarter more where a window manager sets it in a wider font.
int titleBarWidth(HWND box) {
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    std::string title(static_cast<std::size_t>(GetWindowTextLengthA(box)) + 1, '\0');
    title.resize(static_cast<std::size_t>(
        GetWindowTextA(box, title.data(), static_cast<int>(title.size()))));
    HFONT font = CreateFontIndirectA(&metrics.lfCaptionFont);
    HDC dc = GetDC(box);
    const HGDIOBJ previous = SelectObject(dc, font);
    SIZE text{};
    GetTextExtentPoint32A(dc, title.data(), static_cast<int>(title.size()), &text);
    SelectObject(dc, previous);
    ReleaseDC(box, dc);
    DeleteObject(font);
    return text.cx * 5 / 4 + 4 * metrics.iCaptionWidth + 2 * GetSystemMetrics(SM_CXFRAME);
}

// How far the box grew, for the move of its contents that follows.
int grown = 0;

BOOL CALLBACK moveRight(HWND child, LPARAM by) {
    RECT place{};
    GetWindowRect(child, &place);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&place), 2);
    SetWindowPos(child, nullptr, place.left + static_cast<int>(by), place.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

// Once the box has laid out its contents, they move to the middle of the wider box.
void CALLBACK moveContents(HWND box, UINT, UINT_PTR timer, DWORD) {
    KillTimer(box, timer);
    EnumChildWindows(box, &moveRight, grown / 2);
    InvalidateRect(box, nullptr, TRUE);
}

// A message box is as wide as its text and buttons need, which may cut its title: as it first
// becomes active it grows to hold the title.
LRESULT CALLBACK widenBox(int code, WPARAM wParam, LPARAM lParam) {
    std::array<char, 8> kind{};
    if (code == HCBT_ACTIVATE &&
        GetClassNameA(reinterpret_cast<HWND>(wParam), kind.data(), kind.size()) > 0 &&
        std::string_view(kind.data()) == "#32770") {
        UnhookWindowsHookEx(widening);
        widening = nullptr;
        const auto box = reinterpret_cast<HWND>(wParam);
        RECT place{};
        GetWindowRect(box, &place);
        grown = titleBarWidth(box) - (place.right - place.left);
        if (grown > 0) {
            SetWindowPos(box, nullptr, place.left - grown / 2, place.top,
                         place.right - place.left + grown, place.bottom - place.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            SetTimer(box, 1, USER_TIMER_MINIMUM, &moveContents);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

Answer Win32MessageBoxes::show(const std::string& prompt, Buttons buttons,
                               const std::string& title) {
    widening = SetWindowsHookExA(WH_CBT, &widenBox, nullptr, GetCurrentThreadId());
    const int pressed = MessageBoxA(owner_, prompt.c_str(), title.c_str(),
                                    buttons == Buttons::YesNo ? MB_YESNO : MB_OK);
    if (widening != nullptr) {
        UnhookWindowsHookEx(widening);
        widening = nullptr;
    }
    if (buttons == Buttons::YesNo) {
        return pressed == IDYES ? Answer::Yes : Answer::No;
    }
    return Answer::Ok;
}

} // namespace lullmark
