#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace lullmark {

// The keys of many lines, each a string of ranks from 1 to 127, and their order without
// comparing one key with another. The ranks are packed nine to a 64-bit word, the first in the
// highest bits, so that words compare as the ranks they hold; a key that ends within a word is
// padded with zeros and so comes before every longer key it begins.
class RankKeys {
public:
    static constexpr int RankBits = 7;
    static constexpr int RanksPerWord = 9;
    // Lines and ranks are counted in 32 bits, which keeps the sorting passes' items small.
    static constexpr std::size_t MostLinesAndRanks = UINT32_MAX / 2;

    // Room for this many lines and ranks in all; together no more than MostLinesAndRanks.
    RankKeys(std::size_t lines, std::size_t ranks);

    // Adds the key of the next line, its ranks one to a byte.
    void add(std::string_view ranks);

    struct Order {
        // The lines by their keys, those with equal keys in their own order: as a stable sort
        // by the keys' bytes puts them.
        std::vector<std::size_t> rows;
        // For each place in `rows`: whether its key differs from the one before.
        std::vector<bool> startsRun;
    };
    Order sorted() const;

private:
    // Each key ends with a word whose last rank is zero: a key that fills its last word is
    // followed by a word of zeros.
    std::vector<std::uint64_t> words_;
    // Where each line's words start in words_.
    std::vector<std::uint32_t> starts_;
};

} // namespace lullmark
