#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lullmark {

// The bytes with every control character (C0, DEL, C1) and every byte that is not part of valid
// UTF-8 (an overlong form, a surrogate, a truncated sequence, F5 to FF) written as \xNN, so that a
// line read from a file can be shown or logged as it is without ending a line, stopping the text
// at a NUL or steering a terminal. On Windows, whose texts are in the ANSI code page where each
// byte from 0x80 up is a character of its own, only C0 and DEL are.
std::string escapedBytes(std::string_view bytes);

// How much of an outside line a message quotes, as shown.
inline constexpr std::size_t ExcerptBytes = 80;

// The start of the line escaped as above, at most ExcerptBytes bytes of it as shown (never a
// character or an escape cut in two), with "..." when more followed.
std::string excerpt(std::string_view line);

} // namespace lullmark
