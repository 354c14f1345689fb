#include "platform/RankKeys.h"
#include "platform/AsciiText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace lullmark {
namespace {

// The order the keys had before: a stable sort of the rows by the keys' bytes.
std::vector<std::size_t> byComparison(const std::vector<std::string>& keys) {
    std::vector<std::size_t> rows(keys.size());
    std::iota(rows.begin(), rows.end(), std::size_t{0});
    std::stable_sort(rows.begin(), rows.end(), [&](std::size_t a, std::size_t b) {
        return compareBytes(keys[a], keys[b]) < 0;
    });
    return rows;
}

void expectSortedAsByComparison(const std::vector<std::string>& keys) {
    RankKeys packed(keys.size(), 0);
    for (const std::string& key : keys) {
        packed.add(key);
    }
    const RankKeys::Order order = packed.sorted();
    const std::vector<std::size_t> expected = byComparison(keys);
    ASSERT_EQ(order.rows, expected);
    for (std::size_t place = 0; place < keys.size(); ++place) {
        const bool differs = place == 0 || keys[expected[place]] != keys[expected[place - 1]];
        EXPECT_EQ(order.startsRun[place], differs) << "at " << place;
    }
}

std::string ranks(std::initializer_list<int> values) {
    std::string key;
    for (const int value : values) {
        key += static_cast<char>(value);
    }
    return key;
}

// Keys that end within a word, at its end and just past it, that begin each other, equal keys
// far apart, the lowest and the highest rank, and one long key equal to another but for its end.
const std::vector<std::string> TrickyKeys{
    "",
    ranks({5}),
    ranks({5, 5}),
    std::string(8, 7),
    std::string(9, 7),
    std::string(10, 7),
    std::string(9, 7) + ranks({1}),
    std::string(9, 7) + ranks({127}),
    std::string(18, 7),
    std::string(17, 7) + ranks({8}),
    ranks({1}),
    ranks({127}),
    ranks({127, 1}),
    ranks({1, 127}),
    ranks({2, 0x40, 3}),
    ranks({2, 0x3f, 3}),
    std::string(1000, 40),
    std::string(999, 40) + ranks({41}),
    std::string(1000, 40),
    "",
    ranks({5}),
    std::string(9, 7),
};

TEST(RankKeysOrder, PutsTrickyKeysWhereAStableSortOfTheirBytesDoes) {
    expectSortedAsByComparison(TrickyKeys);
    std::vector<std::string> reversed(TrickyKeys.rbegin(), TrickyKeys.rend());
    expectSortedAsByComparison(reversed);
}

// Enough keys for the counting passes, most of them repeated, of lengths about whole words.
TEST(RankKeysOrder, PutsManyKeysWhereAStableSortOfTheirBytesDoes) {
    std::mt19937 chance(7);
    std::vector<std::string> keys;
    for (int n = 0; n < 5000; ++n) {
        std::string key(chance() % 30, '\0');
        for (char& rank : key) {
            rank = static_cast<char>(1 + chance() % (n % 3 == 0 ? 3 : 127));
        }
        keys.push_back(key);
    }
    for (int n = 0; n < 3000; ++n) {
        keys.push_back(keys[chance() % keys.size()]);
    }
    keys.insert(keys.end(), TrickyKeys.begin(), TrickyKeys.end());
    std::shuffle(keys.begin(), keys.end(), chance);
    expectSortedAsByComparison(keys);
}

TEST(RankKeysOrder, NoKeysHaveNoOrder) {
    const RankKeys::Order order = RankKeys(0, 0).sorted();
    EXPECT_TRUE(order.rows.empty());
    EXPECT_TRUE(order.startsRun.empty());
}

} // namespace
} // namespace lullmark
