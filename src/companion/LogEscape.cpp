#include "companion/LogEscape.h"

namespace lullmark {
namespace {

// Windows programs log in the ANSI code page, where each byte from 0x80 up is a character of its
// own; Linux programs log UTF-8.
#ifdef _WIN32
constexpr bool LinesAreUtf8 = false;
#else
constexpr bool LinesAreUtf8 = true;
#endif

unsigned char byteAt(std::string_view text, std::size_t index) {
    return static_cast<unsigned char>(text[index]);
}

// The length of the valid UTF-8 sequence that `text` starts with, or 0 when its first byte starts
// none. The second byte's range is what rules out overlong forms, surrogates and code points past
// U+10FFFF.
std::size_t validSequence(std::string_view text) {
    const unsigned char lead = byteAt(text, 0);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        low = lead == 0xe0 ? 0xa0 : low;
        high = lead == 0xed ? 0x9f : high;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        low = lead == 0xf0 ? 0x90 : low;
        high = lead == 0xf4 ? 0x8f : high;
    } else {
        return 0;
    }
    if (text.size() < length || byteAt(text, 1) < low || byteAt(text, 1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byteAt(text, i) < 0x80 || byteAt(text, i) > 0xbf) {
            return 0;
        }
    }
    return length;
}

bool isControl(std::string_view sequence) {
    const unsigned char lead = byteAt(sequence, 0);
    return lead < 0x20 || lead == 0x7f ||
           (sequence.size() == 2 && lead == 0xc2 && byteAt(sequence, 1) < 0xa0);
}

void appendEscaped(std::string& line, std::string_view bytes) {
    constexpr char Hex[] = "0123456789abcdef";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        line.append("\\x").push_back(Hex[byte >> 4]);
        line.push_back(Hex[byte & 15]);
    }
}

} // namespace

std::string escapedForLog(std::string_view message) {
    std::string line;
    line.reserve(message.size());
    while (!message.empty()) {
        const std::size_t length = LinesAreUtf8 ? validSequence(message) : 1;
        // An invalid byte goes alone: what follows it may start a valid sequence.
        const std::string_view sequence = message.substr(0, length == 0 ? 1 : length);
        if (length == 0 || isControl(sequence)) {
            appendEscaped(line, sequence);
        } else {
            line.append(sequence);
        }
        message.remove_prefix(sequence.size());
    }
    return line;
}

} // namespace lullmark
