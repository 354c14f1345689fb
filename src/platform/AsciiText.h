#pragma once

#include <string>
#include <string_view>

namespace lullmark {

// Text helpers on byte strings: case mapping touches ASCII letters only, other bytes pass
// through unchanged.
std::string asciiLower(std::string_view text);
std::string asciiUpper(std::string_view text);
bool asciiLessNoCase(std::string_view a, std::string_view b);
bool asciiEqualNoCase(std::string_view a, std::string_view b);
// Strips space characters (code 32 only) from both ends.
std::string_view trimSpaces(std::string_view text);
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);
// Negative, zero or positive by byte order, a word at a time where the texts agree: the C
// library's memcmp, which the standard library calls, goes a byte at a time on Windows.
int compareBytes(std::string_view a, std::string_view b);

} // namespace lullmark
