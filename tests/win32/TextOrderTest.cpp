/*
 * Checks that the text order sorts schedule lines as Windows compares them in a locale, ignoring
 * letter case. Fixed pairs and a small ScheduleList pin down the order for a few lines, with times
 * compared as text and not as hours. The locale suite then takes CompareStringA as the reference
 * and holds both less and sort to it over a large set of generated lines, once for each language
 * in its list.
 */
#include "platform/win32/Win32TextOrder.h"
#include "schedule/ScheduleList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace lullmark {
namespace {

// Naming the locale keeps these cases independent of the settings of the machine that runs them.
const LCID EnglishUnitedStates =
    MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);

struct OrderCase {
    const char* first;
    const char* second;
};

class Win32PeoplesOrder : public ::testing::TestWithParam<OrderCase> {
protected:
    Win32TextOrder order{EnglishUnitedStates};
};

// Asking both ways round shows that the order is strict. The times are compared as text: "1:30 PM"
// comes before "12:15 AM" because after the shared 1 the colon sorts before the 2, and "10:00 PM"
// comes before "9:00 AM".
TEST_P(Win32PeoplesOrder, PutsTheFirstBeforeTheSecond) {
    EXPECT_TRUE(order.less(GetParam().first, GetParam().second));
    EXPECT_FALSE(order.less(GetParam().second, GetParam().first));
}

// Lines in the ANSI code page of the locale (1252: "\xe9" is e with an acute accent).
INSTANTIATE_TEST_SUITE_P(
    Cases, Win32PeoplesOrder,
    ::testing::Values(
        OrderCase{"1:30 PM-Reboot-Repeat YES-Every Day", "12:15 AM-Reboot-Repeat YES-Every Day"},
        OrderCase{"10:00 PM-Reboot-Repeat NO-Monday", "9:00 AM-Reboot-Repeat NO-Monday"},
        OrderCase{"12:00 AM-Lock-Repeat NO-Monday", "2:00 AM-Lock-Repeat NO-Monday"},
        OrderCase{"9:5 am-lock", "9:5 PM-Lock"}, OrderCase{"a-Reboot", "B-Reboot"},
        OrderCase{"\xe9t\xe9-x", "f-x"}));

TEST(Win32PeoplesOrderCase, LinesThatDifferInLetterCaseOnlyAreEqual) {
    const Win32TextOrder order(EnglishUnitedStates);
    // Neither line being less than the other is how an order says that two are equal, so both
    // directions are needed.
    EXPECT_FALSE(
        order.less("9:00 AM-Reboot-Repeat YES-Monday", "9:00 am-REBOOT-repeat yes-monday"));
    EXPECT_FALSE(
        order.less("9:00 am-REBOOT-repeat yes-monday", "9:00 AM-Reboot-Repeat YES-Monday"));
}

TEST(Win32PeoplesOrderCase, TheScheduleKeepsItsLinesInThatOrder) {
    // No locale is given here, unlike in the cases above.
    const Win32TextOrder order;
    const std::vector<std::string> sorted{"1:30 PM-Reboot-Repeat YES-Every Day",
                                          "12:15 AM-Reboot-Repeat YES-Every Day",
                                          "2:00 AM-Lock-Repeat NO-Monday"};
    ScheduleList all(order);
    // Added as third, first, second, so a list that merely kept the order of arrival would fail.
    all.addAll({sorted[2], sorted[0], sorted[1]});
    EXPECT_EQ(all.lines(), sorted);
}

// The order that the lines' own ranks give, once learned, is the locale's own, in locales where
// two letters make one ("ch" in Czech, "cs" in Hungarian, "aa" in Danish) too.
class Win32LocaleOrder : public ::testing::TestWithParam<LANGID> {
protected:
    LCID locale() const { return MAKELCID(GetParam(), SORT_DEFAULT); }
    bool collatedLess(const std::string& a, const std::string& b) const {
        // Lengths are passed, so the strings need no closing zero. CompareStringA answers 1 for
        // less, 2 for equal, 3 for greater and 0 for failure, so a failed comparison also reads as
        // "not less".
        return CompareStringA(locale(), NORM_IGNORECASE, a.data(), static_cast<int>(a.size()),
                              b.data(), static_cast<int>(b.size())) == CSTR_LESS_THAN;
    }
};

// Schedule lines, lines a hand changed, and words that try the locales' letters.
std::vector<std::string> sampleLines() {
    // These four and the 5 x 18 x 3 = 270 combinations below make 274 lines. Some differ only in
    // letter case, such as those ending in "-Repeat NO-Monday" and "-repeat no-monday", so the set
    // holds lines that compare as equal.
    std::vector<std::string> lines{"Caf\xe9-Reboot", "cafe-Reboot", "x_y", "9:00 am-REBOOT"};
    const char* const times[] = {"1:30 PM", "12:15 AM", "10:00 PM", "9:00 AM", "2:05 pm"};
    const char* const actions[] = {"-Reboot",   "-Force LockWorkStation",
                                   "-ShutDown", "-Shut-Down",
                                   "-Chata",    "-Czar",
                                   "-Hora",     "-Aalborg",
                                   "-Azur",     "-Csak",
                                   "-Cukor",    "-Yes",
                                   "-Iz",       "-Jaw",
                                   "-Zeta",     "-Tuba",
                                   "-Llama",    "-Luz"};
    const char* const repeats[] = {"-Repeat YES-Every Day", "-Repeat NO-Monday",
                                   "-repeat no-monday"};
    for (const char* time : times) {
        for (const char* action : actions) {
            for (const char* repeat : repeats) {
                lines.push_back(std::string(time) + action + repeat);
            }
        }
    }
    return lines;
}

TEST_P(Win32LocaleOrder, SortsAsTheLocaleComparesLines) {
    const Win32TextOrder order(locale());
    std::vector<std::string> lines = sampleLines();
    std::reverse(lines.begin(), lines.end());
    // Needs at least 17 lines. Together with the reversal it gives sort a fixed, repeatable
    // starting order that differs from the one generated.
    std::rotate(lines.begin(), lines.begin() + 17, lines.end());
    // Copied after the shuffle, so both sorts start from the same order. As the reference sort is
    // stable, lines that compare as equal must keep that order in the tested sort too.
    std::vector<std::string> expected = lines;
    std::stable_sort(
        expected.begin(), expected.end(),
        [this](const std::string& a, const std::string& b) { return collatedLess(a, b); });
    order.sort(lines);
    EXPECT_EQ(lines, expected);
}

TEST_P(Win32LocaleOrder, ComparesAsTheLocaleDoes) {
    const Win32TextOrder order(locale());
    const std::vector<std::string> lines = sampleLines();
    for (const std::string& a : lines) {
        for (const std::string& b : lines) {
            // Covers 274 x 274 = 75,076 pairs for a locale, each line against itself included. The
            // assertion ends the test at the first difference, which keeps one fault from printing
            // thousands of failures.
            ASSERT_EQ(order.less(a, b), collatedLess(a, b)) << '"' << a << "\" \"" << b << '"';
        }
    }
}

// Both tests above run for each of these eleven languages. CompareStringA reads the bytes in the
// locale's own ANSI code page, so the "\xe9" in the samples is not the same letter everywhere; in
// Japanese it is the first half of a two-byte character.
INSTANTIATE_TEST_SUITE_P(Locales, Win32LocaleOrder,
                         ::testing::Values(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                                           MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN),
                                           MAKELANGID(LANG_SWEDISH, SUBLANG_SWEDISH),
                                           MAKELANGID(LANG_LITHUANIAN, SUBLANG_LITHUANIAN),
                                           MAKELANGID(LANG_ESTONIAN, SUBLANG_ESTONIAN_ESTONIA),
                                           MAKELANGID(LANG_TURKISH, SUBLANG_TURKISH_TURKEY),
                                           MAKELANGID(LANG_CZECH, SUBLANG_CZECH_CZECH_REPUBLIC),
                                           MAKELANGID(LANG_DANISH, SUBLANG_DANISH_DENMARK),
                                           MAKELANGID(LANG_HUNGARIAN, SUBLANG_HUNGARIAN_HUNGARY),
                                           MAKELANGID(LANG_SPANISH, SUBLANG_SPANISH),
                                           MAKELANGID(LANG_JAPANESE, SUBLANG_JAPANESE_JAPAN)));

} // namespace
} // namespace lullmark
