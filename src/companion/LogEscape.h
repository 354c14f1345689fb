#pragma once

#include <string>
#include <string_view>

namespace lullmark {

// The message as one line that says what it holds: valid UTF-8 passes as it is, but each byte of
// a control character (C0, DEL, and C1: U+0080 to U+009F), which could cut or change the line,
// and each byte that is no part of valid UTF-8 (an overlong form, a surrogate, a truncated
// sequence, F5 to FF) is written as \xNN. On Windows, whose lines are in the ANSI code page,
// only C0 and DEL are.
std::string escapedForLog(std::string_view message);

} // namespace lullmark
