// The schedule's list in the real program under Wine: it keeps no copy of the lines, yet answers
// the keyboard as a list box of strings does.

#include "ProgramWindow.h"

#include <gtest/gtest.h>

#include <string>

namespace lullmark::testing {
namespace {

struct TypedCase {
    int selectedBefore;
    char typed;
    int selectedAfter;
};

class TypingInTheList : public ::testing::TestWithParam<TypedCase> {
protected:
    TypingInTheList() { forgetSettings(); }
    ~TypingInTheList() override { forgetSettings(); }

    ProgramWindow program;
};

// A typed character moves the selection to the next line after it that starts with that
// character, letter case aside, round to the top; with none, the selection stays.
TEST_P(TypingInTheList, SelectsTheNextLineStartingWithTheCharacter) {
    program.writeSchedule("1:00 AM-Lock-Repeat YES-Monday\r\n"
                          "10:00 AM-Lock-Repeat YES-Monday\r\n"
                          "2:00 AM-Lock-Repeat YES-Monday\r\n"
                          "a-Lock\r\n"
                          "B-Lock\r\n\r\n");
    program.start();
    // The first start of a Wine session may be found idle before its start-up is over.
    for (int wait = 0; wait < 500 && program.listLines().size() < 5; ++wait) {
        Sleep(20);
    }
    ASSERT_EQ(program.listLines().size(), 5u);
    program.selectLine(GetParam().selectedBefore);
    SendMessageA(program.control("List1"), WM_CHAR, static_cast<WPARAM>(GetParam().typed), 1);
    EXPECT_EQ(SendMessageA(program.control("List1"), LB_GETCURSEL, 0, 0), GetParam().selectedAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, TypingInTheList,
                         ::testing::Values(TypedCase{0, '1', 1}, TypedCase{1, '1', 0},
                                           TypedCase{0, '2', 2}, TypedCase{0, 'A', 3},
                                           TypedCase{4, 'b', 4}, TypedCase{2, 'b', 4},
                                           TypedCase{3, 'z', 3}));

} // namespace
} // namespace lullmark::testing
