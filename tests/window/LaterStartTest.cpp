#include "window/FormFixture.h"

#include "shell/SecondStart.h"

namespace lullmark {
namespace {

class LaterStart : public FormFixture, public ::testing::WithParamInterface<const char*> {};

// A start while the window runs has no window of its own, and must still do what the window's
// start-up does with the same command line.
TEST_P(LaterStart, MakesTheRequestAndShowsTheBoxTheWindowsStartUpWould) {
    startForm(GetParam());
    fakes::PowerSystem laterPower;
    fakes::MessageBoxes laterBoxes;
    carryOutCommandLine(GetParam(), laterPower, laterBoxes);

    EXPECT_EQ(laterPower.calls, power.calls);
    ASSERT_EQ(laterBoxes.shown.size(), boxes.shown.size());
    for (std::size_t box = 0; box < boxes.shown.size(); ++box) {
        EXPECT_EQ(laterBoxes.shown[box].prompt, boxes.shown[box].prompt);
        EXPECT_EQ(laterBoxes.shown[box].buttons, boxes.shown[box].buttons);
        EXPECT_EQ(laterBoxes.shown[box].title, boxes.shown[box].title);
    }
}

INSTANTIATE_TEST_SUITE_P(CommandLines, LaterStart,
                         ::testing::Values("", "/reboot", "/REBOOT /force", "/shutdown",
                                           "/force /shutdown", "/logoff", "/logoff/force", "/lock",
                                           "/lock /force", "/re boot", "/force", "reboot",
                                           "/reboot\t", "--help"));

} // namespace
} // namespace lullmark
