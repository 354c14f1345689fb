#include "platform/win32/Win32EventYield.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace lullmark {
namespace {

constexpr UINT Ping = WM_APP + 7;

// A window of this thread that counts the pings it is sent.
class PingWindow {
public:
    PingWindow() {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = &procedure;
        windowClass.lpszClassName = "EventYieldTestWindow";
        RegisterClassA(&windowClass);
        window_ = CreateWindowExA(0, windowClass.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                  nullptr, nullptr, nullptr);
        SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~PingWindow() { DestroyWindow(window_); }
    PingWindow(const PingWindow&) = delete;
    PingWindow& operator=(const PingWindow&) = delete;

    void post() const { PostMessageA(window_, Ping, 0, 0); }
    int pings() const { return pings_; }

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == Ping) {
            ++reinterpret_cast<PingWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA))->pings_;
            return 0;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }

    HWND window_ = nullptr;
    int pings_ = 0;
};

// A long walk yields on every line; messages posted in the middle of it still run before it ends.
TEST(Win32EventYieldTest, MessagesRunInTheMiddleOfALongWalk) {
    PingWindow window;
    Win32EventYield yield;
    window.post();
    const ULONGLONG giveUp = GetTickCount64() + 10000; // ends as soon as the message has run
    while (window.pings() == 0 && GetTickCount64() < giveUp) {
        yield.yield();
    }
    EXPECT_EQ(window.pings(), 1);
}

// The program ends at a quit message even when a walk that yields came upon it first.
TEST(Win32EventYieldTest, AQuitIsLeftForTheMainLoop) {
    PingWindow window;
    Win32EventYield yield;
    window.post();
    PostQuitMessage(7);
    const ULONGLONG giveUp = GetTickCount64() + 10000; // ends as soon as the messages have run
    while (window.pings() == 0 && GetTickCount64() < giveUp) {
        yield.yield();
    }
    ASSERT_EQ(window.pings(), 1);
    MSG message{};
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(message.wParam, 7u);
}

} // namespace
} // namespace lullmark
