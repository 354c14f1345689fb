#include "platform/PlainTextOrder.h"

#include "platform/AsciiText.h"
#include "platform/RankKeys.h"

#include <algorithm>
#include <vector>

namespace lullmark {
namespace {

constexpr std::string_view Characters =
    " -:0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

constexpr std::size_t FetchAhead = 16;

int sign(int n) {
    return (n > 0) - (n < 0);
}

std::string text(char c) {
    return std::string(1, c);
}

} // namespace

std::optional<PlainTextOrder> PlainTextOrder::learn(const Collation& collation) {
    std::string byOrder(Characters);
    std::stable_sort(byOrder.begin(), byOrder.end(),
                     [&](char x, char y) { return collation(text(x), text(y)) < 0; });
    const char highest = byOrder.back();
    PlainTextOrder order;

    // A character the collation passes over comes first alone, yet before the highest character
    // it makes a text that comes after the next character alone.
    std::size_t counted = 0;
    for (; counted + 1 < byOrder.size(); ++counted) {
        const std::string_view next = std::string_view(byOrder).substr(counted + 1, 1);
        if (collation(text(byOrder[counted]), next) == 0 ||
            collation(std::string{byOrder[counted], highest}, next) <= 0) {
            break;
        }
        order.ranks_[static_cast<unsigned char>(byOrder[counted])] = PassedOver;
    }
    const char lowest = byOrder[counted];

    // A character takes the rank of the one before it when the two are equal at the first level,
    // letter case aside: followed by the lowest character it still comes after the one before
    // followed by the highest. (Lithuanian puts "y" there beside "i".)
    std::uint8_t rank = PassedOver;
    for (std::size_t k = counted; k < byOrder.size(); ++k) {
        if (k == counted ||
            collation(std::string{byOrder[k - 1], highest}, std::string{byOrder[k], lowest}) < 0) {
            ++rank;
        }
        order.ranks_[static_cast<unsigned char>(byOrder[k])] = rank;
    }

    // Every pair of characters must compare as its two ranks do with the texts around it: a pair
    // that makes one letter comes out of line somewhere here.
    for (const char x : Characters) {
        for (const char y : Characters) {
            const std::string pair{x, y};
            std::vector<std::string> probes{text(x), std::string{x, lowest},
                                            std::string{x, highest}};
            if (order.rank(x) == PassedOver) {
                probes.push_back(text(lowest));
            }
            for (const std::string& probe : probes) {
                const auto expected = order.compare(pair, probe);
                if (expected && sign(collation(pair, probe)) != *expected) {
                    return std::nullopt;
                }
            }
        }
    }
    return order;
}

std::optional<int> PlainTextOrder::compare(std::string_view a, std::string_view b) const {
    std::size_t i = 0;
    std::size_t j = 0;
    int verdict = 0;
    for (;; ++i, ++j) {
        while (i < a.size() && rank(a[i]) == PassedOver) {
            ++i;
        }
        while (j < b.size() && rank(b[j]) == PassedOver) {
            ++j;
        }
        if (i == a.size() || j == b.size()) {
            verdict = i == a.size() ? (j == b.size() ? 0 : -1) : 1;
            break;
        }
        const std::uint8_t x = rank(a[i]);
        const std::uint8_t y = rank(b[j]);
        if (x == Other || y == Other) {
            return std::nullopt;
        }
        if (x != y) {
            verdict = x < y ? -1 : 1;
            break;
        }
    }
    // The rest must be of these characters too: another one may change how the collation reads
    // the characters before it.
    const auto plain = [this](std::string_view rest) {
        return std::none_of(rest.begin(), rest.end(), [this](char c) { return rank(c) == Other; });
    };
    if (verdict == 0 || !plain(a.substr(i)) || !plain(b.substr(j))) {
        return std::nullopt;
    }
    return verdict;
}

void PlainTextOrder::sort(std::vector<std::string>& lines, const Collation& collation) const {
    const auto less = [&](std::string_view a, std::string_view b) {
        if (const auto order = compare(a, b)) {
            return *order < 0;
        }
        return compareBytes(a, b) != 0 && collation(a, b) < 0;
    };
    // The lines' keys, their ranks without the characters passed over.
    std::size_t size = 0;
    for (const std::string& line : lines) {
        size += line.size();
    }
    if (lines.size() + size > RankKeys::MostLinesAndRanks) {
        std::stable_sort(lines.begin(), lines.end(), less);
        return;
    }
    RankKeys keys(lines.size(), size);
    std::string key;
    for (const std::string& line : lines) {
        key.resize(line.size());
        char* end = key.data();
        for (const char c : line) {
            const std::uint8_t r = rank(c);
            if (r == Other) {
                std::stable_sort(lines.begin(), lines.end(), less);
                return;
            }
            *end = static_cast<char>(r);
            end += r != PassedOver;
        }
        keys.add(std::string_view(key.data(), static_cast<std::size_t>(end - key.data())));
    }
    RankKeys::Order order = keys.sorted();
    std::vector<std::size_t>& rows = order.rows;
    // Lines with equal keys differ at most in letter case and in the characters passed over;
    // most are the same line again. Each line is held against the first of its run of equal keys
    // in the lines' own order, the order they lie in memory.
    std::vector<std::size_t> runOf(rows.size());
    for (std::size_t place = 0, first = 0; place < rows.size(); ++place) {
        if (order.startsRun[place]) {
            first = place;
        }
        runOf[rows[place]] = first;
    }
    std::vector<bool> mixed(rows.size());
    for (std::size_t row = 0; row < lines.size(); ++row) {
        const std::size_t run = runOf[row];
        if (!mixed[run] && compareBytes(lines[row], lines[rows[run]]) != 0) {
            mixed[run] = true;
        }
    }
    for (std::size_t first = 0; first < rows.size();) {
        std::size_t end = first + 1;
        while (end < rows.size() && !order.startsRun[end]) {
            ++end;
        }
        if (mixed[first]) {
            std::stable_sort(
                rows.begin() + static_cast<std::ptrdiff_t>(first),
                rows.begin() + static_cast<std::ptrdiff_t>(end),
                [&](std::size_t i, std::size_t j) { return less(lines[i], lines[j]); });
        }
        first = end;
    }
    std::vector<std::string> sorted;
    sorted.reserve(lines.size());
    // The lines lie in memory in their first order: those a few places ahead are fetched while
    // this one moves.
    for (std::size_t place = 0; place < rows.size(); ++place) {
        if (place + FetchAhead < rows.size()) {
            __builtin_prefetch(&lines[rows[place + FetchAhead]]);
        }
        sorted.push_back(std::move(lines[rows[place]]));
    }
    lines = std::move(sorted);
}

} // namespace lullmark
