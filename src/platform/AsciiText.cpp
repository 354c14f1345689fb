/*
 * Byte-string helpers that do not depend on the locale. The case-blind comparisons fold both sides
 * through lowerOf as they go, so they make no copies, while compareBytes keeps case and gives a
 * three-way result.
 */
#include "platform/AsciiText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace lullmark {
namespace {

char lowerOf(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
char upperOf(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

std::string asciiLower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), lowerOf);
    return out;
}

std::string asciiUpper(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), upperOf);
    return out;
}

// Bytes compare as unsigned, so 0xE9 comes after "z" even where char is signed. Folding to lower
// case also puts "_" (0x5F) before every letter.
bool asciiLessNoCase(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(lowerOf(x)) < static_cast<unsigned char>(lowerOf(y));
    });
}

bool asciiEqualNoCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return lowerOf(x) == lowerOf(y); });
}

// The result is a view into the caller's text and lives no longer than it. For "  a b " first is 2
// and last is 4, so three characters remain, the inner space among them.
std::string_view trimSpaces(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// The search goes on behind each match and never looks into the text put in: "aaa" with "aa"
// replaced by "b" gives "ba".
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (auto hit = text.find(from); hit != std::string_view::npos; hit = text.find(from, start)) {
        out.append(text.substr(start, hit - start)).append(to);
        start = hit + from.size();
    }
    out.append(text.substr(start));
    return out;
}

int compareBytes(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    std::size_t i = 0;
    for (; i + sizeof(std::uint64_t) <= common; i += sizeof(std::uint64_t)) {
        std::uint64_t x = 0;
        std::uint64_t y = 0;
        // memcpy reads the word at any alignment.
        std::memcpy(&x, a.data() + i, sizeof x);
        std::memcpy(&y, b.data() + i, sizeof y);
        if (x != y) {
            // Unequal words do not tell the order, as the machine's byte order may differ from the
            // text's; the byte loop below starts again at this word and finds the first
            // difference.
            break;
        }
    }
    for (; i < common; ++i) {
        if (a[i] != b[i]) {
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]) ? -1 : 1;
        }
    }
    // Where the common part agrees, the shorter text comes first.
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

} // namespace lullmark
