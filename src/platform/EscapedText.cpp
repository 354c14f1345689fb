/*
 * Makes outside bytes fit to show on one line. Both public functions walk the text alike:
 * firstCharacter cuts off one character or one invalid byte, appendShown copies or escapes it, and
 * the walk goes on behind it. TextIsUtf8 decides whether bytes from 0x80 up are checked as UTF-8
 * or taken one by one.
 */
#include "platform/EscapedText.h"

namespace lullmark {
namespace {

#ifdef _WIN32
constexpr bool TextIsUtf8 = false;
#else
constexpr bool TextIsUtf8 = true;
#endif

// The length of the valid UTF-8 character at the start of `bytes`, or 0 when none starts there.
std::size_t characterLength(std::string_view bytes) {
    // Bytes are read as unsigned so that the range checks work where char is signed; `bytes` must
    // not be empty.
    const auto at = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = at(0);
    std::size_t length = 0;
    unsigned char low = 0x80;  // the second byte's range, narrowed against overlong forms and
    unsigned char high = 0xbf; // surrogates
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        // E0 80 80 is overlong and fails the 0xA0 bound; ED A0 80 would be the surrogate D800 and
        // fails the 0x9F bound.
        low = lead == 0xe0 ? 0xa0 : 0x80;
        high = lead == 0xed ? 0x9f : 0xbf;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        low = lead == 0xf0 ? 0x90 : 0x80;
        // F4 90 and up would lie beyond U+10FFFF, the last code point.
        high = lead == 0xf4 ? 0x8f : 0xbf;
    } else {
        return 0;
    }
    // The size is checked first, so a sequence cut off at the end is refused before its missing
    // bytes are read.
    if (bytes.size() < length || at(1) < low || at(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (at(i) < 0x80 || at(i) > 0xbf) {
            return 0;
        }
    }
    return length;
}

bool isControl(std::string_view character) {
    const auto lead = static_cast<unsigned char>(character[0]);
    // C1 controls, U+0080 to U+009F, are C2 80 to C2 9F in UTF-8.
    const bool c1 =
        character.size() == 2 && lead == 0xc2 && static_cast<unsigned char>(character[1]) < 0xa0;
    return lead < 0x20 || lead == 0x7f || c1;
}

void appendEscaped(std::string& out, std::string_view bytes) {
    constexpr char Hex[] = "0123456789abcdef";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // The high four bits come first: byte 0x1B becomes \x1b.
        out.append("\\x").push_back(Hex[byte >> 4]);
        out.push_back(Hex[byte & 15]);
    }
}

// The character `bytes` starts with, or its first byte alone when no valid one starts there: what
// follows an invalid byte may start a valid character.
std::string_view firstCharacter(std::string_view bytes) {
    const std::size_t length = TextIsUtf8 ? characterLength(bytes) : 1;
    return bytes.substr(0, length == 0 ? 1 : length);
}

void appendShown(std::string& out, std::string_view character) {
    // In UTF-8 a valid character from 0x80 up has at least two bytes, so a single such byte can
    // only be an invalid one.
    if ((TextIsUtf8 && character.size() == 1 && static_cast<unsigned char>(character[0]) >= 0x80) ||
        isControl(character)) {
        appendEscaped(out, character);
    } else {
        out.append(character);
    }
}

} // namespace

std::string escapedBytes(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        const std::string_view character = firstCharacter(bytes);
        appendShown(out, character);
        // At least one byte goes each time, even an invalid one, so the loop ends.
        bytes.remove_prefix(character.size());
    }
    return out;
}

std::string excerpt(std::string_view line) {
    std::string out;
    while (!line.empty()) {
        const std::string_view character = firstCharacter(line);
        std::string shown;
        appendShown(shown, character);
        // The limit counts bytes as shown, before the dots: with 79 bytes out, a four-byte escape
        // would make 83, so the text stops at 79 and "..." follows.
        if (out.size() + shown.size() > ExcerptBytes) {
            return out + "...";
        }
        out += shown;
        line.remove_prefix(character.size());
    }
    return out;
}

} // namespace lullmark
