/*
 * Keeps each power action's word and exit flags in one table and translates between the three.
 * Lookups by action index the table, and lookups by word search it.
 */
#include "power/PowerAction.h"

#include <array>

namespace lullmark {
namespace {

struct ActionRow {
    PowerAction action;
    std::string_view word;
    std::optional<std::uint32_t> exitFlags;
};

constexpr std::array<ActionRow, 4> Actions{{
    {PowerAction::Reboot, "Reboot", exitflag::Reboot},
    {PowerAction::LogOff, "LogOff", exitflag::LogOff},
    {PowerAction::ShutDown, "ShutDown", exitflag::ShutDown},
    {PowerAction::LockWorkStation, "LockWorkStation", std::nullopt},
}};

const ActionRow& rowOf(PowerAction action) {
    // The enumerator's value is the index, so the rows must stand in the order of the enum; a row
    // out of place would give another action's word and flags.
    return Actions[static_cast<std::size_t>(action)];
}

} // namespace

std::optional<std::uint32_t> exitFlags(PowerAction action, bool force) {
    const auto flags = rowOf(action).exitFlags;
    // Tests for presence, not for zero: LogOff's flags are 0 and must still be returned.
    if (!flags) {
        return std::nullopt;
    }
    return force ? (*flags | exitflag::Force) : *flags;
}

PowerAction actionOfExitFlags(std::uint32_t flags) {
    // LogOff is 0 and has no bit to test, so it is what remains: 6 (2 and 4) gives Reboot, while 0
    // and 4 both give LogOff.
    if (flags & exitflag::Reboot) {
        return PowerAction::Reboot;
    }
    if (flags & exitflag::ShutDown) {
        return PowerAction::ShutDown;
    }
    return PowerAction::LogOff;
}

bool isForced(std::uint32_t flags) {
    return (flags & exitflag::Force) != 0;
}

std::string_view actionWord(PowerAction action) {
    return rowOf(action).word;
}

std::optional<PowerAction> actionNamed(std::string_view word) {
    for (const ActionRow& row : Actions) {
        if (row.word == word) {
            return row.action;
        }
    }
    return std::nullopt;
}

} // namespace lullmark
