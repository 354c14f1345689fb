/*
 * Checks an order learned from a collation against that collation itself. A CollationRule
 * describes a made-up collation, weights and collate carry it out as a three-way comparison, and
 * collationOf wraps it in the function that PlainTextOrder::learn takes. Where learning succeeds,
 * compare must agree with the collation or give no answer, and sort must match a stable sort by
 * the collation line for line. Where two plain characters join into one letter, learn must give
 * nothing, because ranks for single characters cannot express that.
 */
#include "platform/PlainTextOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace lullmark {
namespace {

// A collation of the kind a platform has, letter case ignored: characters weigh by their place
// in `alphabet` (others after them, by code), the hyphen counts only where all else is equal if
// `passesOverHyphens`, `letterPair` (if any) is one letter that comes right after `pairAfter`,
// and the first character of `alike` (if any) weighs as the second at the first level.
struct CollationRule {
    // Also becomes the end of the test's name, so it may hold just letters, digits and
    // underscores.
    const char* name;
    // Written in lower case, because texts are lowered before their characters are looked up. This
    // is a view, so the text behind it must outlive the rule and its copies; string literals do.
    std::string_view alphabet;
    bool passesOverHyphens;
    // Either empty or two lower-case characters: weights reads both without checking the length.
    std::string_view letterPair = {};
    // Has to stand in the alphabet when there is a pair; otherwise the failed search would give
    // the pair an enormous weight.
    char pairAfter = ' ';
    std::string_view alike = {};
};

char lower(char c) {
    // The cast matters for bytes such as \xe9: where char is signed they are negative, and
    // std::tolower is undefined for those.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// The first level of the comparison: one number for each letter, with letter case gone. The
// numbers are doubles so that a pair fits between two places. In WordSort h is at 19 and i at 20,
// so a "ch" that follows h weighs 19.5.
std::vector<double> weights(const CollationRule& rule, std::string_view text) {
    std::vector<double> weights;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = lower(text[i]);
        if (!rule.letterPair.empty() && i + 1 < text.size() && c == rule.letterPair[0] &&
            lower(text[i + 1]) == rule.letterPair[1]) {
            weights.push_back(static_cast<double>(rule.alphabet.find(rule.pairAfter)) + 0.5);
            // The pair has used up the next character too, which must not be weighed again by
            // itself.
            ++i;
        } else if (!(c == '-' && rule.passesOverHyphens)) {
            const auto place =
                rule.alphabet.find(!rule.alike.empty() && c == rule.alike[0] ? rule.alike[1] : c);
            // Characters outside the alphabet start at 1000, beyond its places, and keep the order
            // of their codes: '_' weighs 1095 and \xe9 weighs 1233.
            weights.push_back(place == std::string_view::npos
                                  ? 1000.0 + static_cast<unsigned char>(c)
                                  : static_cast<double>(place));
        }
    }
    return weights;
}

int collate(const CollationRule& rule, std::string_view a, std::string_view b) {
    const std::vector<double> x = weights(rule, a);
    const std::vector<double> y = weights(rule, b);
    // Vectors compare from the front, and one that begins the other comes first, as with words in
    // a dictionary.
    if (x != y) {
        return x < y ? -1 : 1;
    }
    // The second level, reached when the weights are equal, tells apart what the first passes
    // over. "ShutDown" and "Shut-Down" weigh the same under WordSort, and the hyphen's lower code
    // puts "Shut-Down" first. The result is 0 just for texts that are equal but for letter case.
    std::string lowerA(a);
    std::string lowerB(b);
    std::transform(lowerA.begin(), lowerA.end(), lowerA.begin(), lower);
    std::transform(lowerB.begin(), lowerB.end(), lowerB.begin(), lower);
    return lowerA.compare(lowerB) < 0 ? -1 : lowerA == lowerB ? 0 : 1;
}

void PrintTo(const CollationRule& rule, std::ostream* out) {
    *out << rule.name;
}

PlainTextOrder::Collation collationOf(const CollationRule& rule) {
    // The rule is captured by value, so the collation can outlive the parameter it was made from.
    return [rule](std::string_view a, std::string_view b) { return collate(rule, a, b); };
}

// A verdict is expected to be exactly -1, 0 or 1, so the collation's result is brought to that
// form before the two are compared.
int sign(int n) {
    return (n > 0) - (n < 0);
}

// The hyphen is left out on purpose of place: rules that pass over it never look it up, and one
// that ranks it needs an alphabet that names it.
constexpr std::string_view WordSort = " :0123456789abcdefghijklmnopqrstuvwxyz";

// Lines as the program writes them, as a hand may change them, and texts that try the edges.
const std::vector<std::string> PlainLines{"1:30 PM-Reboot-Repeat YES-Every Day",
                                          "12:15 AM-Reboot-Repeat YES-Every Day",
                                          "10:00 PM-Reboot-Repeat NO-Monday",
                                          "9:00 AM-Reboot-Repeat NO-Monday",
                                          "9:00 am-REBOOT-repeat no-monday",
                                          "9:00 AM-Reboot-RepeatNO-Monday",
                                          "9:00 AM-Reboot-Repeat NO-Monday",
                                          "12:00 AM-Force LockWorkStation-Repeat YES-Sunday",
                                          "12:00 AM-Force LogOff-Repeat YES-Sunday",
                                          "2:00 AM-ShutDown-Repeat NO-Friday",
                                          "2:00 AM-Shut-Down-Repeat NO-Friday",
                                          "a-c",
                                          "ab",
                                          "ach",
                                          "aci",
                                          "ahz",
                                          "aaa",
                                          "az",
                                          "af",
                                          "yes",
                                          "iz",
                                          "j",
                                          "cafe",
                                          "",
                                          " ",
                                          "-",
                                          ":",
                                          "0"};
// Texts with a character other than those the order learns.
const std::vector<std::string> OtherLines{"Caf\xe9", "x_y", "x.y", "ae_x"};

std::vector<std::string> allLines() {
    std::vector<std::string> lines = PlainLines;
    lines.insert(lines.end(), OtherLines.begin(), OtherLines.end());
    return lines;
}

class LearnedOrder : public ::testing::TestWithParam<CollationRule> {};

TEST_P(LearnedOrder, AgreesWithTheCollationWhereverItGivesAnAnswer) {
    const PlainTextOrder::Collation collation = collationOf(GetParam());
    const auto order = PlainTextOrder::learn(collation);
    ASSERT_TRUE(order);
    for (const std::string& a : allLines()) {
        for (const std::string& b : allLines()) {
            // No answer passes here, since a pair may be left to the collation. The checks after
            // the loops keep an order that never answers from passing, and name two pairs where it
            // must stay silent.
            if (const auto verdict = order->compare(a, b)) {
                EXPECT_EQ(*verdict, sign(collation(a, b))) << '"' << a << "\" \"" << b << '"';
            }
        }
    }
    EXPECT_TRUE(order->compare(PlainLines[0], PlainLines[1]))
        << "lines of these characters compare alone";
    EXPECT_FALSE(order->compare("Caf\xe9", "cafe")) << "another character is the collation's";
    EXPECT_FALSE(order->compare(PlainLines[3], PlainLines[4])) << "letter case is the collation's";
}

TEST_P(LearnedOrder, SortsAsAStableSortByTheCollation) {
    const PlainTextOrder::Collation collation = collationOf(GetParam());
    const auto order = PlainTextOrder::learn(collation);
    ASSERT_TRUE(order);
    // Lines of these characters alone, sorted by their ranks, and with other texts among them.
    for (const std::vector<std::string>& lines : {PlainLines, allLines()}) {
        std::vector<std::string> many;
        // Copies put equal lines far apart, and lines that differ just in letter case compare as 0
        // while their texts differ, so a sort that is not stable shows up in the result.
        for (int copy = 0; copy < 3; ++copy) {
            many.insert(many.end(), lines.rbegin(), lines.rend());
        }
        // Moves the first seven lines to the end, so the input is not simply three reversed runs.
        // It needs at least seven lines.
        std::rotate(many.begin(), many.begin() + 7, many.end());
        std::vector<std::string> expected = many;
        std::stable_sort(
            expected.begin(), expected.end(),
            [&](const std::string& a, const std::string& b) { return collation(a, b) < 0; });
        order->sort(many, collation);
        EXPECT_EQ(many, expected);
    }
}

// Many lines, so that their keys are sorted by counting: lines that differ only in letter case or
// hyphens, that begin each other, of digits and punctuation, repeated far apart; and once with a
// byte outside ASCII among them, which leaves the whole order to the collation.
TEST_P(LearnedOrder, SortsManyLinesAsAStableSortByTheCollation) {
    const PlainTextOrder::Collation collation = collationOf(GetParam());
    const auto order = PlainTextOrder::learn(collation);
    ASSERT_TRUE(order);
    constexpr std::string_view Pieces[] = {"1",       "12",      ":",       " ",      "-",
                                           "a",       "A",       "z",       "Y",      "ch",
                                           "9:00 AM", "9:00 am", "-Reboot", "reboot", "0"};
    // The fixed seed gives the same lines on each run. The shuffle below may still order them
    // differently from one standard library to another.
    std::mt19937 chance(11);
    std::vector<std::string> many = PlainLines;
    while (many.size() < 3000) {
        std::string line;
        // From none to seven pieces, so empty lines occur as well.
        for (std::size_t count = chance() % 8; count > 0; --count) {
            line += Pieces[chance() % std::size(Pieces)];
        }
        // About one line in four repeats an earlier one. The list starts with PlainLines, so there
        // is something to pick from at once.
        many.push_back(chance() % 4 == 0 ? many[chance() % many.size()] : line);
    }
    std::shuffle(many.begin(), many.end(), chance);
    for (const bool withOther : {false, true}) {
        if (withOther) {
            // The t ends the hex escape before it; a letter from a to f in its place would be read
            // as part of the number.
            many.insert(many.begin() + 1500, "9:00 \xe9t\xe9");
        }
        std::vector<std::string> expected = many;
        std::stable_sort(
            expected.begin(), expected.end(),
            [&](const std::string& a, const std::string& b) { return collation(a, b) < 0; });
        std::vector<std::string> sorted = many;
        order->sort(sorted, collation);
        EXPECT_EQ(sorted, expected) << (withOther ? "with" : "without") << " another character";
    }
}

// The rules pull the same lines different ways. "yes" comes after "iz" when y follows i, but
// before it when y weighs as i, because e is then compared with z. "a-c" comes after "ab" when
// hyphens are passed over, and before "aaa" when the hyphen has a rank.
INSTANTIATE_TEST_SUITE_P(
    Collations, LearnedOrder,
    ::testing::Values(CollationRule{"WordSort", WordSort, true},
                      CollationRule{"YRightAfterI", " :0123456789abcdefghiyjklmnopqrstuvwxz", true},
                      CollationRule{"YAsIAtFirst", WordSort, true, {}, ' ', "yi"},
                      CollationRule{"HyphenRanked", " -0123456789:abcdefghijklmnopqrstuvwxyz",
                                    false},
                      // A letter made with a character other than those learned.
                      CollationRule{"EUnderscoreAfterZ", WordSort, true, "e_", 'z'}),
    [](const ::testing::TestParamInfo<CollationRule>& info) { return info.param.name; });

class UnlearnableOrder : public ::testing::TestWithParam<CollationRule> {};

TEST_P(UnlearnableOrder, TwoCharactersThatMakeOneLetterAreFound) {
    EXPECT_FALSE(PlainTextOrder::learn(collationOf(GetParam())));
}

// Each pair is made of characters from the alphabet, so it upsets texts that look plain. With "ch"
// after h, "ach" sorts after "ahz" although c itself comes before h. With "01" right after the
// colon, "01" sorts before "0", the very text it begins with.
INSTANTIATE_TEST_SUITE_P(
    Collations, UnlearnableOrder,
    ::testing::Values(CollationRule{"ChAfterH", WordSort, true, "ch", 'h'},
                      CollationRule{"AaAfterZ", WordSort, true, "aa", 'z'},
                      CollationRule{"CsAfterC", WordSort, true, "cs", 'c'},
                      CollationRule{"ZeroOneBeforeZero", WordSort, true, "01", ':'}),
    [](const ::testing::TestParamInfo<CollationRule>& info) { return info.param.name; });

} // namespace
} // namespace lullmark
