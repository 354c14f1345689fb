/*
 * Runs argument texts through readCommandLine and compares the force flag, the action and the
 * usage flag, then checks the usage text itself. The table is the specification of the parser's
 * odd corners, so a change in how blanks, case or /force are handled shows up as a failed row.
 */
#include "shell/CommandLine.h"

#include <gtest/gtest.h>

#include <optional>

namespace lullmark {
namespace {

// In these rows showUsage is true when the text is more than spaces and yet gives no action; a
// blank text asks for nothing and shows no usage.
struct CommandLineCase {
    const char* text;
    bool tickForce;
    std::optional<PowerAction> action;
    bool showUsage;
};

class CommandLineTable : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTable, ReadsTheArgumentText) {
    const CommandLineCase& expected = GetParam();
    const CommandLineRequest request = readCommandLine(expected.text);
    EXPECT_EQ(request.tickForce, expected.tickForce);
    EXPECT_EQ(request.action, expected.action);
    EXPECT_EQ(request.showUsage, expected.showUsage);
}

constexpr auto Reboot = PowerAction::Reboot;
constexpr auto none = std::nullopt;

// The rows fit a reading that drops spaces, cuts out /force wherever it stands and compares what
// remains without regard to case. So "/re/forceboot" leaves "/reboot" with force set, and "/re
// boot" closes up to the same word. "/reboot /shutdown" leaves two options run together, which
// match no action, and a tab is not dropped as a space is.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineTable,
    ::testing::Values(CommandLineCase{"", false, none, false},
                      CommandLineCase{"    ", false, none, false},
                      CommandLineCase{"/reboot", false, Reboot, false},
                      CommandLineCase{"/REBOOT", false, Reboot, false},
                      CommandLineCase{"  /reboot  ", false, Reboot, false},
                      CommandLineCase{"/shutdown", false, PowerAction::ShutDown, false},
                      CommandLineCase{"/lock", false, PowerAction::LockWorkStation, false},
                      CommandLineCase{"/logoff", false, PowerAction::LogOff, false},
                      CommandLineCase{"/reboot /force", true, Reboot, false},
                      CommandLineCase{"/force /reboot", true, Reboot, false},
                      CommandLineCase{"/reboot/force", true, Reboot, false},
                      CommandLineCase{"/Reboot /FORCE", true, Reboot, false},
                      CommandLineCase{"/re/forceboot", true, Reboot, false},
                      CommandLineCase{"/re boot", false, Reboot, false},
                      CommandLineCase{"/lock /force", true, PowerAction::LockWorkStation, false},
                      CommandLineCase{"/force", true, none, true},
                      CommandLineCase{"/force /force", true, none, true},
                      CommandLineCase{"/reboot /shutdown", false, none, true},
                      CommandLineCase{"reboot", false, none, true},
                      CommandLineCase{"-reboot", false, none, true},
                      CommandLineCase{"/reboot\t", false, none, true},
                      CommandLineCase{"\t/reboot", false, none, true}));

// The whole text is compared byte for byte, so the blank before many of the line ends and the line
// of two blanks count too.
TEST(CommandLineUsage, IsTheTenLinesEachEndedByCrLf) {
    EXPECT_EQ(commandLineUsage(), "Invaild Option!\r\n"
                                  "Acceptable options are as follows\r\n"
                                  "\r\n"
                                  " /reboot \r\n"
                                  " /shutdown \r\n"
                                  " /logoff \r\n"
                                  " /lock \r\n"
                                  " /force (This option can be used with an other option) \r\n"
                                  "  \r\n"
                                  "For more information check https://lullmark.example/  \r\n");
}

} // namespace
} // namespace lullmark
