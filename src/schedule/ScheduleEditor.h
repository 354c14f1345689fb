#pragma once

#include "platform/EventYield.h"
#include "platform/MessageBoxes.h"
#include "power/PowerAction.h"
#include "schedule/ScheduleFile.h"
#include "schedule/ScheduleList.h"

#include <optional>
#include <string>
#include <vector>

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

// The choice lists of the hour, minute, AM/PM and day boxes, in their order.
std::vector<std::string> hourChoices();
std::vector<std::string> minuteChoices();
std::vector<std::string> meridiemChoices();
std::vector<std::string> dayChoices();

// The confirmation shown after a line was added.
std::string confirmationText(const EditorChoices& choices);

class ScheduleEditor {
public:
    ScheduleEditor(ScheduleList& list, ScheduleFile& file, MessageBoxes& boxes);

    // True when the line was added and saved; the caller then clears the time boxes.
    bool addIt(const EditorChoices& choices);
    void removeIt(std::optional<int> selectedRow);

private:
    ScheduleList& list_;
    ScheduleFile& file_;
    MessageBoxes& boxes_;
};

} // namespace lullmark
