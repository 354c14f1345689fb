#pragma once

#include "platform/MessageBoxes.h"
#include "power/PowerAction.h"
#include "schedule/ChoiceLists.h"
#include "schedule/ScheduleFile.h"
#include "schedule/ScheduleList.h"

#include <optional>
#include <string>

namespace lullmark {

// What the "Reboot Schedule" panel holds when "Add It" is clicked.
struct EditorChoices {
    std::optional<PowerAction> action;
    bool force = false;
    std::optional<bool> runOnce; // "Only Once" or "Repeat"; nothing when neither is chosen
    std::string hour;
    std::string minute;
    std::string meridiem;
    std::string day;
};

// The confirmation shown after a line was added.
std::string confirmationText(const EditorChoices& choices);

class ScheduleEditor {
public:
    ScheduleEditor(ScheduleList& list, ScheduleFile& file, MessageBoxes& boxes);

    // True when the line was added (even if it could not be saved: the list keeps it for the
    // next save); the caller then clears the time boxes.
    bool addIt(const EditorChoices& choices);
    void removeIt(std::optional<int> selectedRow);

private:
    // Tells the user when the schedule could not be saved; true when it was.
    bool saved(const SaveOutcome& outcome);

    ScheduleList& list_;
    ScheduleFile& file_;
    MessageBoxes& boxes_;
};

} // namespace lullmark
