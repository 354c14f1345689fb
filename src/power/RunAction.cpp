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

ScheduledDispatch::ScheduledDispatch(ScheduleList& list, ScheduleFile& file, EventYield& yield,
                                     SettingsStore& settings, PowerSystem& power)
    : list_(list)
    , file_(file)
    , yield_(yield)
    , settings_(settings)
    , power_(power) {}

SaveOutcome ScheduledDispatch::RunAction(const std::string& CheckBootStr,
                                         const std::string& CheckRepeatStr,
                                         const std::string& FullDataStr) {
    if (asciiLower(CheckRepeatStr) == "repeat no") {
        if (const int removed = removeAllEqual(FullDataStr); removed > 0) {
            if (auto saved = file_.SetFileData(list_); !saved) {
                for (int copy = 0; copy < removed; ++copy) {
                    list_.add(FullDataStr);
                }
                return saved;
            }
        }
        settings_.remove(std::string(setting::ItemsSection), FullDataStr);
    }

    const std::string action = asciiLower(CheckBootStr);
    const bool force = action.find("force") != std::string::npos;
    for (const ActionMatch& match : ActionWords) {
        if (action.find(match.word) != std::string::npos) {
            executePowerAction(power_, match.action, force);
            return {};
        }
    }
    return {};
}

int ScheduledDispatch::removeAllEqual(const std::string& line) {
    int removed = 0;
    int row = 0;
    while (row < list_.count()) {
        yield_.yield();
        if (row < list_.count() && list_.at(row) == line) {
            list_.removeAt(row);
            ++removed;
        } else {
            ++row;
        }
    }
    return removed;
}

} // namespace lullmark
