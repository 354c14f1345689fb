/*
 * Checks how schedule lines are ordered as text, first by the rules of a language and then under
 * the plain "C" locale. The last test hands the same order to a schedule list and expects one
 * sorted result however the lines arrive.
 */
#include "platform/qt/QtTextOrder.h"
#include "schedule/ScheduleList.h"

#include <gtest/gtest.h>

namespace lullmark {
namespace {

struct OrderCase {
    const char* first;
    const char* second;
};

class PeoplesOrder : public ::testing::TestWithParam<OrderCase> {
protected:
    // The locale is named outright, so the results do not hang on the settings of the machine that
    // runs the test.
    QtTextOrder order{QLocale(QLocale::English, QLocale::UnitedStates)};
};

// Asks both ways round: an order that called everything less would pass the first check alone.
TEST_P(PeoplesOrder, PutsTheFirstBeforeTheSecond) {
    EXPECT_TRUE(order.less(GetParam().first, GetParam().second));
    EXPECT_FALSE(order.less(GetParam().second, GetParam().first));
}

// Times are compared as text, not as times: "10:00 PM" precedes "9:00 AM" because 1 comes before
// 9, and "1:30" precedes "12:15" because the colon sorts before the digit 2. Letter case does not
// put B before a, and the UTF-8 bytes c3 a9, an e with an acute accent, sort with e and so before
// f.
INSTANTIATE_TEST_SUITE_P(
    Cases, PeoplesOrder,
    ::testing::Values(
        OrderCase{"1:30 PM-Reboot-Repeat YES-Every Day", "12:15 AM-Reboot-Repeat YES-Every Day"},
        OrderCase{"10:00 PM-Reboot-Repeat NO-Monday", "9:00 AM-Reboot-Repeat NO-Monday"},
        OrderCase{"12:00 AM-Lock-Repeat NO-Monday", "2:00 AM-Lock-Repeat NO-Monday"},
        OrderCase{"9:5 am-lock", "9:5 PM-Lock"}, OrderCase{"a-Reboot", "B-Reboot"},
        OrderCase{"\xc3\xa9t\xc3\xa9-x", "f-x"}));

// The plain "C" locale has no rules for people: code order with letter case folded to lower
// case, the same for every line whether it is decoded or not.
TEST(PeoplesOrderCase, ThePlainLocaleOrdersByCodeWithCaseFolded) {
    const QtTextOrder order(QLocale::c());
    EXPECT_TRUE(order.less("12:15 AM-Reboot", "1:30 PM-Reboot"));
    EXPECT_TRUE(order.less("a-x", "B-x"));
    EXPECT_TRUE(order.less("_-x", "Z-x")) << "Z folds to z, which comes after _";
    EXPECT_FALSE(order.less("ABC", "abc"));
    EXPECT_TRUE(order.less("abc", "\xc3\xa9t\xc3\xa9")) << "decoded where not ASCII";
    EXPECT_TRUE(order.less("\xc3\xa9-a", "\xc3\xa9-B")) << "a difference after a decoded letter";
    EXPECT_TRUE(order.less("abc", "abc\xc3\xa9")) << "a line before its longer self";
}

TEST(PeoplesOrderCase, LinesThatDifferInLetterCaseOnlyAreEqual) {
    const QtTextOrder order(QLocale(QLocale::English, QLocale::UnitedStates));
    // Neither line is less than the other, which is what makes them equal to a sort.
    EXPECT_FALSE(
        order.less("9:00 AM-Reboot-Repeat YES-Monday", "9:00 am-REBOOT-repeat yes-monday"));
    EXPECT_FALSE(
        order.less("9:00 am-REBOOT-repeat yes-monday", "9:00 AM-Reboot-Repeat YES-Monday"));
}

TEST(PeoplesOrderCase, TheScheduleKeepsItsLinesInThatOrderWhateverWayTheyCome) {
    const QtTextOrder order(QLocale(QLocale::English, QLocale::UnitedStates));
    const std::vector<std::string> sorted{"1:30 PM-Reboot-Repeat YES-Every Day",
                                          "12:15 AM-Reboot-Repeat YES-Every Day",
                                          "2:00 AM-Lock-Repeat NO-Monday"};
    ScheduleList oneByOne(order);
    // Added last line first, so each new line has to go ahead of those already in the list.
    for (auto line = sorted.rbegin(); line != sorted.rend(); ++line) {
        oneByOne.add(*line);
    }
    EXPECT_EQ(oneByOne.lines(), sorted);
    ScheduleList all(order);
    all.addAll({sorted[2], sorted[0], sorted[1]});
    EXPECT_EQ(all.lines(), sorted);
}

} // namespace
} // namespace lullmark
