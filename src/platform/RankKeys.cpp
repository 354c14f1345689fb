#include "platform/RankKeys.h"

#include <algorithm>
#include <array>
#include <utility>

namespace lullmark {
namespace {

// A line's place in the sort: the word of its key being sorted by, the line, and where its key
// starts.
struct Item {
    std::uint64_t word;
    std::uint32_t row;
    std::uint32_t start;
};

constexpr std::uint64_t RankMask = (std::uint64_t{1} << RankKeys::RankBits) - 1;
// Fewer items than this are sorted in place: a counting pass has more to clear than they need.
constexpr std::size_t FewItems = 32;

void insertionSort(Item* first, Item* last) {
    for (Item* next = first + 1; next < last; ++next) {
        const Item item = *next;
        Item* place = next;
        for (; place > first && (place - 1)->word > item.word; --place) {
            *place = *(place - 1);
        }
        *place = item;
    }
}

// Sorts items by their words, equal words kept in their order: a counting pass for each place
// of a rank where the words differ, the last rank's place first.
void sortByWord(Item* first, Item* last, Item* spare) {
    const std::size_t count = static_cast<std::size_t>(last - first);
    if (count < 2 || std::all_of(first + 1, last,
                                 [first](const Item& item) { return item.word == first->word; })) {
        return;
    }
    if (count < FewItems) {
        insertionSort(first, last);
        return;
    }
    std::array<std::array<std::size_t, RankMask + 1>, RankKeys::RanksPerWord> tallies{};
    for (const Item* item = first; item < last; ++item) {
        for (int place = 0; place < RankKeys::RanksPerWord; ++place) {
            ++tallies[place][item->word >> (place * RankKeys::RankBits) & RankMask];
        }
    }
    Item* from = first;
    Item* to = spare;
    for (int place = 0; place < RankKeys::RanksPerWord; ++place) {
        const int shift = place * RankKeys::RankBits;
        std::array<std::size_t, RankMask + 1>& tally = tallies[place];
        if (tally[from->word >> shift & RankMask] == count) {
            continue;
        }
        std::size_t start = 0;
        for (std::size_t& slot : tally) {
            start += std::exchange(slot, start);
        }
        for (const Item* item = from; item < from + count; ++item) {
            to[tally[item->word >> shift & RankMask]++] = *item;
        }
        std::swap(from, to);
    }
    if (from != first) {
        std::copy(from, from + count, first);
    }
}

} // namespace

RankKeys::RankKeys(std::size_t lines, std::size_t ranks) {
    words_.reserve(ranks / RanksPerWord + lines);
    starts_.reserve(lines);
}

void RankKeys::add(std::string_view ranks) {
    starts_.push_back(static_cast<std::uint32_t>(words_.size()));
    for (std::size_t at = 0; at < ranks.size(); at += RanksPerWord) {
        std::uint64_t word = 0;
        for (std::size_t place = at; place < at + RanksPerWord; ++place) {
            const auto rank = place < ranks.size() ? static_cast<std::uint8_t>(ranks[place]) : 0;
            word = word << RankBits | rank;
        }
        words_.push_back(word);
    }
    if (ranks.size() % RanksPerWord == 0) {
        words_.push_back(0);
    }
}

// Sorted by their first words, then each run of equal first words by the words that follow, and
// so on until the keys end: a range left to sort is kept aside, so that long equal keys cannot
// run the stack out.
RankKeys::Order RankKeys::sorted() const {
    const std::size_t count = starts_.size();
    std::vector<Item> items(count);
    for (std::size_t row = 0; row < count; ++row) {
        items[row] = {words_[starts_[row]], static_cast<std::uint32_t>(row), starts_[row]};
    }
    std::vector<Item> spare(count);
    Order order;
    order.startsRun.assign(count, false);

    struct Range {
        std::size_t begin;
        std::size_t end;
        std::size_t index;
    };
    std::vector<Range> pending{{0, count, 0}};
    while (!pending.empty()) {
        const Range range = pending.back();
        pending.pop_back();
        if (range.index > 0) {
            for (std::size_t at = range.begin; at < range.end; ++at) {
                items[at].word = words_[items[at].start + range.index];
            }
        }
        sortByWord(items.data() + range.begin, items.data() + range.end,
                   spare.data() + range.begin);
        for (std::size_t run = range.begin, next = run; run < range.end; run = next) {
            while (next < range.end && items[next].word == items[run].word) {
                ++next;
            }
            // Keys that end within the word are equal; the others go on in their next words.
            if (next - run > 1 && (items[run].word & RankMask) != 0) {
                pending.push_back({run, next, range.index + 1});
            } else {
                order.startsRun[run] = true;
            }
        }
    }
    order.rows.reserve(count);
    for (const Item& item : items) {
        order.rows.push_back(item.row);
    }
    return order;
}

} // namespace lullmark
