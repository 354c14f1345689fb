/*
 * Checks how a power action and the choice to force it become a request, and that exit flags and
 * action words lead back to the action they came from. The fake system notes each call as a word
 * instead of carrying it out, so the tests can compare what was asked and in which order.
 */
#include "fakes/Fakes.h"
#include "power/ExecutePowerAction.h"

#include <gtest/gtest.h>

namespace lullmark {
namespace {

struct RequestCase {
    PowerAction action;
    bool force;
    // Compared as a whole: a missing, extra or swapped call fails, so the privilege has to be
    // asked for before the exit.
    std::vector<std::string> calls;
};

class ExecutePowerActionTable : public ::testing::TestWithParam<RequestCase> {};

TEST_P(ExecutePowerActionTable, MakesExactlyOneRequestWithTheExitFlags) {
    fakes::PowerSystem system;
    executePowerAction(system, GetParam().action, GetParam().force);
    EXPECT_EQ(system.calls, GetParam().calls);
}

// Forcing adds 4 to the action's own number: a reboot goes from 2 to 6, a shutdown from 1 to 5, a
// log-off from 0 to 4. Locking asks for no privilege and makes the same call either way.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExecutePowerActionTable,
    ::testing::Values(RequestCase{PowerAction::Reboot, false, {"privilege", "exit 2"}},
                      RequestCase{PowerAction::Reboot, true, {"privilege", "exit 6"}},
                      RequestCase{PowerAction::ShutDown, false, {"privilege", "exit 1"}},
                      RequestCase{PowerAction::ShutDown, true, {"privilege", "exit 5"}},
                      RequestCase{PowerAction::LogOff, false, {"privilege", "exit 0"}},
                      RequestCase{PowerAction::LogOff, true, {"privilege", "exit 4"}},
                      RequestCase{PowerAction::LockWorkStation, false, {"lock"}},
                      RequestCase{PowerAction::LockWorkStation, true, {"lock"}}));

TEST(ExitFlags, DecodeToTheActionAndForceTheyWereMadeFrom) {
    for (const PowerAction action :
         {PowerAction::Reboot, PowerAction::ShutDown, PowerAction::LogOff}) {
        for (const bool force : {false, true}) {
            // The result is dereferenced unchecked, so the loop must keep to actions that have
            // exit flags. A plain log-off gives 0, which is a valid value and not a sign of
            // absence.
            const std::uint32_t flags = *exitFlags(action, force);
            EXPECT_EQ(actionOfExitFlags(flags), action);
            EXPECT_EQ(isForced(flags), force);
            EXPECT_EQ(flags & 8u, 0u) << "never the power-off flag";
        }
    }
}

TEST(ActionWords, NameTheirActionAndNothingElse) {
    for (const PowerAction action : {PowerAction::Reboot, PowerAction::ShutDown,
                                     PowerAction::LogOff, PowerAction::LockWorkStation}) {
        EXPECT_EQ(actionNamed(actionWord(action)), action);
    }
    // Near misses: the match is exact in letter case, length and spaces.
    for (const char* word : {"", "reboot", "Lock", "LogOff ", "ShutDownX"}) {
        EXPECT_EQ(actionNamed(word), std::nullopt) << word;
    }
}

} // namespace
} // namespace lullmark
