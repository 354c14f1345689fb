#include "platform/win32/Win32TextOrder.h"
#include "schedule/ScheduleList.h"

#include <gtest/gtest.h>

namespace lullmark {
namespace {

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
    EXPECT_FALSE(
        order.less("9:00 AM-Reboot-Repeat YES-Monday", "9:00 am-REBOOT-repeat yes-monday"));
    EXPECT_FALSE(
        order.less("9:00 am-REBOOT-repeat yes-monday", "9:00 AM-Reboot-Repeat YES-Monday"));
}

TEST(Win32PeoplesOrderCase, TheScheduleKeepsItsLinesInThatOrder) {
    const Win32TextOrder order;
    const std::vector<std::string> sorted{"1:30 PM-Reboot-Repeat YES-Every Day",
                                          "12:15 AM-Reboot-Repeat YES-Every Day",
                                          "2:00 AM-Lock-Repeat NO-Monday"};
    ScheduleList all(order);
    all.addAll({sorted[2], sorted[0], sorted[1]});
    EXPECT_EQ(all.lines(), sorted);
}

} // namespace
} // namespace lullmark
