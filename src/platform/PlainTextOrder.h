#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lullmark {

// A collation's order for text written only with the characters of the lines the program writes
// (ASCII letters and digits, space, colon and hyphen), learned from the collation itself so that
// such text is ordered without asking it. Only the first level of the collation is learned: each
// character's rank, letter case aside, and the characters it passes over (as Windows passes over
// hyphens); texts equal at that level are the collation's to order.
class PlainTextOrder {
public:
    // Negative, zero or positive as the first text comes before, with or after the second.
    using Collation = std::function<int(std::string_view, std::string_view)>;

    // Nothing when the collation does not rank these characters one by one, as where two of them
    // make one letter ("ch" in Czech, "aa" in Danish).
    static std::optional<PlainTextOrder> learn(const Collation& collation);

    // Negative or positive; nothing when either text holds another character, or when both are
    // equal at the first level.
    std::optional<int> compare(std::string_view a, std::string_view b) const;
    // Sorts the lines as a stable sort by the collation does: each line's ranks are read once,
    // and the collation is asked only about lines equal at the first level, or with another
    // character.
    void sort(std::vector<std::string>& lines, const Collation& collation) const;

private:
    PlainTextOrder() = default;
    std::uint8_t rank(char c) const { return ranks_[static_cast<unsigned char>(c)]; }

    static constexpr std::uint8_t Other = 0;
    static constexpr std::uint8_t PassedOver = 1;
    // Other, PassedOver, or the character's rank from 2 up.
    std::array<std::uint8_t, 256> ranks_{};
};

} // namespace lullmark
