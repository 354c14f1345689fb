/*
 * Shows small topmost warnings that run alongside the rest of the program and reports when none is
 * left open. Each call builds its own window sized to its text and hands it a heap-allocated
 * record through the window's user data; from then on the window procedure owns that record and
 * frees it as the window's last act. Whether a button, the close box or the expiry timer ends a
 * warning, the path is DestroyWindow and then WM_NCDESTROY, where the count of open warnings
 * drops. The callbacks hold a pointer to the Win32Warnings object, so it has to outlive its
 * windows.
 */
#include "shell/win32/Win32Warnings.h"

#include "platform/Product.h"
#include "shell/win32/MessageFont.h"

#include <algorithm>
#include <memory>
#include <string>

namespace lullmark {
namespace {

constexpr const char* ClassName = "LullmarkWarning";
constexpr UINT_PTR ExpiryTimer = 1;
constexpr int NotThisTimeId = 100;
constexpr int CloseId = 101;
constexpr int Margin = 12;
constexpr int ButtonWidth = 110;
constexpr int ButtonHeight = 26;
constexpr int TextWidth = 360;

// What a shown warning keeps: its font, what "Not this time" does and what its closing does.
struct Shown {
    // Owned by this warning: deleted at WM_NCDESTROY, or by open() when no window could be made.
    HFONT font;
    std::function<void()> declined;
    std::function<void()> closed;
};

// The user data is set only after CreateWindowExA returns, so messages sent during creation find a
// null pointer here; hence the checks before each use.
LRESULT CALLBACK warningProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* shown = reinterpret_cast<Shown*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == NotThisTimeId && shown != nullptr && shown->declined) {
            // Before the window goes, so that a program that only warns still has a window when
            // the answer is told as too late.
            const auto declined = std::move(shown->declined);
            // The local variable keeps the callable alive even if the window, and the record with
            // it, goes while the call runs.
            declined();
            DestroyWindow(window);
            return 0;
        }
        if (LOWORD(wParam) == CloseId || LOWORD(wParam) == IDCANCEL) {
            DestroyWindow(window);
        }
        return 0;
    case WM_TIMER:
        if (wParam == ExpiryTimer) {
            DestroyWindow(window);
        }
        return 0;
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    // The last message a window gets; its children are already gone, so no control still uses the
    // font. The callback is moved out first because it has to run after the record that held it is
    // deleted.
    case WM_NCDESTROY:
        if (shown != nullptr) {
            DeleteObject(shown->font);
            const auto closed = std::move(shown->closed);
            delete shown;
            closed();
        }
        return DefWindowProcA(window, message, wParam, lParam);
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

// Registers the class on the first warning; later calls find it and return.
void registerClass(HINSTANCE instance) {
    WNDCLASSA windowClass{};
    if (GetClassInfoA(instance, ClassName, &windowClass)) {
        return;
    }
    windowClass.lpfnWndProc = &warningProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = ClassName;
    RegisterClassA(&windowClass);
}

// The text's height when broken into lines of the given width.
int textHeight(HFONT font, const std::string& text, int width) {
    HDC dc = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    RECT room{0, 0, width, 0};
    // DT_CALCRECT draws nothing and only extends the rectangle's bottom. DT_NOPREFIX matches the
    // label's SS_NOPREFIX, so an ampersand is measured as it is shown.
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &room,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return room.bottom;
}

HWND child(HWND parent, HINSTANCE instance, const char* className, const std::string& text,
           DWORD style, RECT place, int id, HFONT font) {
    // For a child window the menu argument carries the identifier, which comes back in the low
    // word of WM_COMMAND's wParam.
    HWND made =
        CreateWindowExA(0, className, text.c_str(), WS_CHILD | WS_VISIBLE | style, place.left,
                        place.top, place.right - place.left, place.bottom - place.top, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    SendMessageA(made, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    return made;
}

// Where a window of that size stands over the middle of the owner (of the screen's work area
// when the owner is hidden in the notification area), inside the work area.
POINT centredOver(HWND owner, int width, int height) {
    RECT area{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    RECT over = area;
    if (owner != nullptr && IsWindowVisible(owner) && !IsIconic(owner)) {
        GetWindowRect(owner, &over);
    }
    const LONG left = (over.left + over.right - width) / 2;
    const LONG top = (over.top + over.bottom - height) / 2;
    // The outer max wins, so a window larger than the work area keeps its top left corner in view.
    // With an area from 0 to 1920, an owner from 0 to 200 and a width of 400, left is -100 and
    // becomes 0.
    return {std::max(area.left, std::min(left, area.right - width)),
            std::max(area.top, std::min(top, area.bottom - height))};
}

} // namespace

void Win32Warnings::warn(const std::string& text, std::chrono::seconds shownFor,
                         std::function<void()> declined) {
    open(text, shownFor, std::move(declined));
}

void Win32Warnings::tell(const std::string& text) {
    // Without a callback the window gets only the Close button.
    open(text, std::chrono::seconds(60), nullptr);
}

void Win32Warnings::open(const std::string& text, std::chrono::seconds shownFor,
                         std::function<void()> declined) {
    registerClass(instance_);
    auto shown = std::make_unique<Shown>(Shown{messageFont(), std::move(declined), [this] {
                                                   // With two warnings open, the first to close takes
                                                   // the count to 1 and nothing follows; the second
                                                   // takes it to 0 and the callback runs.
                                                   if (--shown_ == 0 && lastClosed_) {
                                                       lastClosed_();
                                                   }
                                               }});
    const int textHigh = textHeight(shown->font, text, TextWidth);
    const int clientWidth = TextWidth + 2 * Margin;
    const int clientHeight = Margin + textHigh + Margin + ButtonHeight + Margin;
    RECT frame{0, 0, clientWidth, clientHeight};
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    // Takes the same styles as the creation below, or the client area would come out a different
    // size. Left and top can turn negative, so the sizes are taken as differences.
    AdjustWindowRectEx(&frame, style, FALSE, WS_EX_TOPMOST | WS_EX_DLGMODALFRAME);
    const POINT place = centredOver(owner_, frame.right - frame.left, frame.bottom - frame.top);
    HWND window = CreateWindowExA(WS_EX_TOPMOST | WS_EX_DLGMODALFRAME, ClassName,
                                  std::string(product::ApplicationTitle).c_str(), style, place.x,
                                  place.y, frame.right - frame.left, frame.bottom - frame.top,
                                  owner_, nullptr, instance_, nullptr);
    if (window == nullptr) {
        // The record still belongs to the unique_ptr, which does not free the font handle. Its
        // closing callback must not run, as this warning was never counted.
        DeleteObject(shown->font);
        // Nothing stays open for a program that only warns to wait for.
        if (shown_ == 0 && lastClosed_) {
            lastClosed_();
        }
        return;
    }
    ++shown_;
    // Font and choice are read before release() empties the pointer.
    const HFONT font = shown->font;
    const bool choice = static_cast<bool>(shown->declined);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(shown.release()));
    child(window, instance_, "STATIC", text, SS_LEFT | SS_NOPREFIX,
          {Margin, Margin, Margin + TextWidth, Margin + textHigh}, 0, font);
    const int buttonsTop = Margin + textHigh + Margin;
    // Buttons are laid out from the right edge: Close spans 262 to 372 of the 384 pixels, and the
    // optional button 140 to 250.
    int right = clientWidth - Margin;
    child(window, instance_, "BUTTON", "Close", BS_DEFPUSHBUTTON | WS_TABSTOP,
          {right - ButtonWidth, buttonsTop, right, buttonsTop + ButtonHeight}, CloseId, font);
    if (choice) {
        right -= ButtonWidth + Margin;
        child(window, instance_, "BUTTON", "Not this time", BS_PUSHBUTTON | WS_TABSTOP,
              {right - ButtonWidth, buttonsTop, right, buttonsTop + ButtonHeight}, NotThisTimeId,
              font);
    }
    SetTimer(window, ExpiryTimer, static_cast<UINT>(std::chrono::milliseconds(shownFor).count()),
             nullptr);
    // Shows the warning without taking the activation from the window in use.
    ShowWindow(window, SW_SHOWNOACTIVATE);
}

} // namespace lullmark
