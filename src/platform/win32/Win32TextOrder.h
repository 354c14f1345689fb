#pragma once

#include "platform/TextOrder.h"

#include <windows.h>

namespace lullmark {

// The collation of a Windows locale (the user's own unless told), letter case ignored; text in
// that locale's ANSI code page.
class Win32TextOrder : public TextOrder {
public:
    explicit Win32TextOrder(LCID locale = LOCALE_USER_DEFAULT);
    bool less(std::string_view a, std::string_view b) const override;

private:
    LCID locale_;
};

} // namespace lullmark
