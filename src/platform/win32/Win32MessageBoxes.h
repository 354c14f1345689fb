#pragma once

#include "platform/MessageBoxes.h"

#include <windows.h>

namespace lullmark {

// MessageBox over the main window, once it exists, and as wide as its title; the prompt shows as
// written, CR LF and all.
class Win32MessageBoxes : public MessageBoxes {
public:
    void setOwner(HWND owner) { owner_ = owner; }
    Answer show(const std::string& prompt, Buttons buttons, const std::string& title) override;

private:
    HWND owner_ = nullptr;
};

} // namespace lullmark
