#pragma once

#include "platform/PowerSystem.h"
#include "platform/SettingsStore.h"
#include "schedule/ScheduleFile.h"
#include "schedule/ScheduleList.h"

#include <string>

namespace lullmark {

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

    const ScheduleFile& file() const { return file_; }

private:
    ScheduleList& list_;
    ScheduleFile& file_;
    SettingsStore& settings_;
    PowerSystem& power_;
};

} // namespace lullmark
