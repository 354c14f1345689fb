#pragma once

#include "platform/Warnings.h"

#include <windows.h>

#include <utility>

namespace lullmark {

// The Windows window's warnings: a small window of its own on top of the others, with "Not this
// time" and "Close", that blocks neither the main window nor the schedule and closes itself when
// the minute it warns of has passed.
class Win32Warnings : public Warnings {
public:
    void setOwner(HWND owner, HINSTANCE instance) {
        owner_ = owner;
        instance_ = instance;
    }
    // Called once the last warning shown has closed: a program that only warns ends then.
    void onLastClosed(std::function<void()> closed) { lastClosed_ = std::move(closed); }
    void warn(const std::string& text, std::chrono::seconds shownFor,
              std::function<void()> declined) override;
    void tell(const std::string& text) override;

private:
    void open(const std::string& text, std::chrono::seconds shownFor,
              std::function<void()> declined);

    HWND owner_ = nullptr;
    HINSTANCE instance_ = nullptr;
    int shown_ = 0;
    std::function<void()> lastClosed_;
};

} // namespace lullmark
