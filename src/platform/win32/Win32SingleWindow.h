#pragma once

#include <windows.h>

namespace lullmark {

// One window per log-on session. The first start owns a named mutex in the session's namespace
// for as long as it runs; a later start finds it owned and asks that window to show itself.
// Windows gives up a dead owner's mutex, so a window that crashed never blocks the next start,
// and of two starts at the same moment exactly one owns it.
class Win32SingleWindow {
public:
    Win32SingleWindow();
    ~Win32SingleWindow();
    Win32SingleWindow(const Win32SingleWindow&) = delete;
    Win32SingleWindow& operator=(const Win32SingleWindow&) = delete;

    bool isFirst() const { return first_; }

    // A later start: lets the window of this class come to the foreground and posts it
    // `message`; false, with a line on standard error, when no such window appeared.
    bool askToShow(const char* windowClass, UINT message) const;

private:
    bool firstStillRuns() const;

    HANDLE mutex_ = nullptr;
    bool first_ = true;
};

} // namespace lullmark
