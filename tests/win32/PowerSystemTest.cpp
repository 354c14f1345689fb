/*
 * Checks which Windows calls each power action leads to and what is said when Windows refuses.
 * Every test gives a fresh RecordingCalls to a Win32PowerSystem, runs actions through
 * executePowerAction and then compares the recorded lines, or the captured standard error, with
 * what it expects. The recorder's switches for a missing token or a refusal must be set before the
 * action runs, as they decide the answers given during it.
 */
#include "platform/win32/Win32PowerSystem.h"
#include "power/ExecutePowerAction.h"
#include "win32/RecordingPowerCalls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace lullmark {
namespace {

// Works on a copy, since the shared list is const and serves several cases. The flags are text
// because the recorder writes numbers in decimal.
std::vector<std::string> privilegeThenExit(const std::string& flags) {
    auto calls = EnablesThePrivilege;
    calls.push_back("ExitWindowsEx " + flags + " reason 2147745792");
    return calls;
}

struct RequestCase {
    const char* name;
    PowerAction action;
    bool force;
    std::vector<std::string> calls;
};

class Win32PowerRequests : public ::testing::TestWithParam<RequestCase> {};

TEST_P(Win32PowerRequests, MakeExactlyTheseCalls) {
    RecordingCalls calls;
    Win32PowerSystem power(calls);
    executePowerAction(power, GetParam().action, GetParam().force);
    EXPECT_EQ(calls.calls, GetParam().calls);
}

// Force adds 4 to the exit flags: 2 becomes 6, 1 becomes 5 and 0 becomes 4. A lock has no flags
// and expects no privilege steps, so both its cases expect the same single call.
INSTANTIATE_TEST_SUITE_P(
    Table, Win32PowerRequests,
    ::testing::Values(
        RequestCase{"Reboot", PowerAction::Reboot, false, privilegeThenExit("2")},
        RequestCase{"ForceReboot", PowerAction::Reboot, true, privilegeThenExit("6")},
        RequestCase{"ShutDown", PowerAction::ShutDown, false, privilegeThenExit("1")},
        RequestCase{"ForceShutDown", PowerAction::ShutDown, true, privilegeThenExit("5")},
        RequestCase{"LogOff", PowerAction::LogOff, false, privilegeThenExit("0")},
        RequestCase{"ForceLogOff", PowerAction::LogOff, true, privilegeThenExit("4")},
        RequestCase{"Lock", PowerAction::LockWorkStation, false, {"LockWorkStation"}},
        RequestCase{"ForceLock", PowerAction::LockWorkStation, true, {"LockWorkStation"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The refused token is recorded as null in AdjustTokenPrivileges, and no CloseHandle is expected,
// as there is no token to close.
TEST(Win32PowerSystemTest, WithoutATokenTheExitRequestIsStillMade) {
    RecordingCalls calls;
    calls.grantsToken = false;
    Win32PowerSystem power(calls);
    executePowerAction(power, PowerAction::Reboot, false);
    EXPECT_EQ(calls.calls,
              (std::vector<std::string>{
                  "GetCurrentProcess",
                  "OpenProcessToken process access 40",
                  "LookupPrivilegeValueA \"\" \"SeShutdownPrivilege\"",
                  "AdjustTokenPrivileges null disableAll 0 count 1 luid 0:19 attributes 2 "
                  "length 16 with previous-state buffer",
                  "ExitWindowsEx 2 reason 2147745792",
              }));
}

struct RefusalCase {
    const char* name;
    PowerAction action;
    const char* line; // what standard error starts with
};

class Win32PowerRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Win32PowerRefusals, WriteOneLineWithWindowsReason) {
    RecordingCalls calls;
    // ERROR_PRIVILEGE_NOT_HELD is 1314, the number looked for in the message below.
    calls.refusal = ERROR_PRIVILEGE_NOT_HELD;
    Win32PowerSystem power(calls);
    ::testing::internal::CaptureStderr();
    executePowerAction(power, GetParam().action, true);
    const std::string said = ::testing::internal::GetCapturedStderr();
    // A backward search from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(said.rfind(GetParam().line, 0), 0u) << said;
    EXPECT_NE(said.find("(Windows error 1314)\n"), std::string::npos) << said;
    // A single line break in all means that the reason text must not bring one of its own.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Win32PowerRefusals,
    ::testing::Values(
        RefusalCase{"Reboot", PowerAction::Reboot, "lullmark: Reboot request refused: "},
        RefusalCase{"ShutDown", PowerAction::ShutDown, "lullmark: ShutDown request refused: "},
        RefusalCase{"LogOff", PowerAction::LogOff, "lullmark: LogOff request refused: "},
        RefusalCase{"Lock", PowerAction::LockWorkStation,
                    "lullmark: LockWorkStation request refused: "}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers both ways a request is made, ExitWindowsEx and LockWorkStation, under one capture.
TEST(Win32PowerSystemTest, AGrantedRequestSaysNothing) {
    RecordingCalls calls;
    Win32PowerSystem power(calls);
    ::testing::internal::CaptureStderr();
    executePowerAction(power, PowerAction::ShutDown, false);
    executePowerAction(power, PowerAction::LockWorkStation, false);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

} // namespace
} // namespace lullmark
