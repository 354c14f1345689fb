#pragma once

#include "platform/PowerSystem.h"
#include "platform/SettingsStore.h"
#include "power/PowerAction.h"
#include "schedule/ScheduleFile.h"
#include "schedule/ScheduleList.h"

#include <optional>
#include <string>
#include <string_view>

namespace lullmark {

// What an entry's action field asks for, read as the dispatch reads it: the first action word
// found in it, letter case ignored, forced when it holds "force" anywhere; nothing when it names
// no action.
struct EntryAction {
    PowerAction action;
    bool force;
};
std::optional<EntryAction> entryAction(std::string_view actionField);

// Carries out one schedule entry that has fallen due.
class ScheduledDispatch {
public:
    ScheduledDispatch(ScheduleList& list, ScheduleFile& file, SettingsStore& settings,
                      PowerSystem& power);

    // A run-once entry leaves the file, and the list, before its action is requested, so that
    // the reboot it causes does not bring it back; the file is saved as every writer saves it.
    // When the file cannot be saved the entry stays in both and its action is not requested (it
    // would run again at every start): the outcome says why.
    SaveOutcome RunAction(const std::string& CheckBootStr, const std::string& CheckRepeatStr,
                          const std::string& FullDataStr);

    // An entry the user declined for its minute: no request, and a run-once entry leaves the
    // schedule as if it had run, its one time being past; the outcome as above.
    SaveOutcome passOver(const std::string& repeat, const std::string& entry);

    const ScheduleFile& file() const { return file_; }

private:
    SaveOutcome takeOutRunOnce(const std::string& repeat, const std::string& entry);

    ScheduleList& list_;
    ScheduleFile& file_;
    SettingsStore& settings_;
    PowerSystem& power_;
};

} // namespace lullmark
