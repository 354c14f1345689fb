/*
 * Carries out a due schedule entry, or passes over one that was declined. Both ways first take a
 * run-once entry out of the schedule through the same helper, and a failed save ends the work
 * there. Only the carrying out goes on to search the action text for an action word and hand the
 * match to the power system.
 */
#include "power/RunAction.h"

#include "platform/AsciiText.h"
#include "platform/StoredSettings.h"
#include "power/ExecutePowerAction.h"

#include <array>
#include <string_view>

namespace lullmark {
namespace {

struct ActionMatch {
    std::string_view word;
    PowerAction action;
};

// The first word found decides.
constexpr std::array<ActionMatch, 4> ActionWords{{
    {"reboot", PowerAction::Reboot},
    {"logoff", PowerAction::LogOff},
    {"shutdown", PowerAction::ShutDown},
    {"lockworkstation", PowerAction::LockWorkStation},
}};

} // namespace

std::optional<EntryAction> entryAction(std::string_view actionField) {
    const std::string action = asciiLower(actionField);
    for (const ActionMatch& match : ActionWords) {
        // The word may stand anywhere in the field: "Force Reboot" is lowered to "force reboot",
        // matches "reboot" and is forced.
        if (action.find(match.word) != std::string::npos) {
            return EntryAction{match.action, action.find("force") != std::string::npos};
        }
    }
    return std::nullopt;
}

ScheduledDispatch::ScheduledDispatch(ScheduleList& list, ScheduleFile& file,
                                     SettingsStore& settings, PowerSystem& power)
    : list_(list)
    , file_(file)
    , settings_(settings)
    , power_(power) {}

SaveOutcome ScheduledDispatch::RunAction(const std::string& CheckBootStr,
                                         const std::string& CheckRepeatStr,
                                         const std::string& FullDataStr) {
    // A repeating entry comes back from this call as a success with nothing changed, and so goes
    // straight on to its action.
    if (auto takenOut = takeOutRunOnce(CheckRepeatStr, FullDataStr); !takenOut) {
        return takenOut;
    }
    if (const auto requested = entryAction(CheckBootStr)) {
        executePowerAction(power_, requested->action, requested->force);
    }
    return {};
}

SaveOutcome ScheduledDispatch::passOver(const std::string& repeat, const std::string& entry) {
    return takeOutRunOnce(repeat, entry);
}

SaveOutcome ScheduledDispatch::takeOutRunOnce(const std::string& repeat, const std::string& entry) {
    // Just this text, letter case aside, marks a run-once entry; "Repeat YES" or any other text
    // leaves the schedule alone.
    if (asciiLower(repeat) != "repeat no") {
        return {};
    }
    const LineChange takenOut{LineChange::Kind::RemoveEvery, entry};
    if (auto saved = file_.save(list_, takenOut, IfNotSaved::Undo); !saved) {
        return saved;
    }
    // The setting stored under the entry's whole line goes only after the save succeeded, so an
    // entry that stays keeps it. Whether there was one to remove does not affect the outcome.
    settings_.remove(std::string(setting::ItemsSection), entry);
    return {};
}

} // namespace lullmark
