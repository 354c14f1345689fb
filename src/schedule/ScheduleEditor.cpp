#include "schedule/ScheduleEditor.h"

#include "platform/Product.h"
#include "schedule/ScheduleEntry.h"

namespace lullmark {
namespace {

namespace message {
constexpr std::string_view NoAction = "Plese select reboot, logoff, shutdown as an option";
constexpr std::string_view NoRepeat = "Please select only once or repeat option for the reboots";
constexpr std::string_view NoHour = "Could you please select an Hour and Try Again";
constexpr std::string_view NoMinute = "Could you please select a Minute and Try Again";
constexpr std::string_view NoMeridiem = "Could you please select AM or PM and Try Again";
constexpr std::string_view NoSelection = "Please select the item you would like to remove";
} // namespace message

std::optional<std::string_view> refusal(const EditorChoices& choices) {
    if (!choices.action) {
        return message::NoAction;
    }
    if (!choices.runOnce) {
        return message::NoRepeat;
    }
    if (choices.hour.empty()) {
        return message::NoHour;
    }
    if (choices.minute.empty()) {
        return message::NoMinute;
    }
    if (choices.meridiem.empty()) {
        return message::NoMeridiem;
    }
    return std::nullopt;
}

} // namespace

std::vector<std::string> hourChoices() {
    std::vector<std::string> hours;
    for (int hour = 1; hour <= 12; ++hour) {
        hours.push_back(std::to_string(hour));
    }
    return hours;
}

std::vector<std::string> minuteChoices() {
    std::vector<std::string> minutes;
    for (int minute = 0; minute <= 59; ++minute) {
        minutes.push_back((minute < 10 ? "0" : "") + std::to_string(minute));
    }
    return minutes;
}

std::vector<std::string> meridiemChoices() {
    return {"AM", "PM"};
}

std::vector<std::string> dayChoices() {
    return {"Every Day", "Sunday",   "Monday", "Tuesday",
            "Wednesday", "Thursday", "Friday", "Saturday"};
}

std::string confirmationText(const EditorChoices& choices) {
    const std::string_view word = actionWord(*choices.action);
    std::string text = "The ";
    text.append(word)
        .append(" time has been set, your computer will preform a ")
        .append(word)
        .append(" at \r\n");
    text.append(choices.hour).append(":").append(choices.minute).append(" ");
    text.append(choices.meridiem).append(" - ");
    text.append(composeActionText(*choices.action, choices.force, *choices.runOnce));
    text.append("\r\nNote* ")
        .append(product::ApplicationTitle)
        .append(" or the Lullmark Service should be running at that time for the action to be "
                "taken ");
    return text;
}

ScheduleEditor::ScheduleEditor(ScheduleList& list, ScheduleFile& file, MessageBoxes& boxes)
    : list_(list)
    , file_(file)
    , boxes_(boxes) {}

bool ScheduleEditor::addIt(const EditorChoices& choices) {
    const std::string title(product::ApplicationTitle);
    if (const auto message = refusal(choices)) {
        boxes_.show(std::string(*message), Buttons::Ok, title);
        return false;
    }
    const std::string actionText =
        composeActionText(*choices.action, choices.force, *choices.runOnce);
    list_.add(
        composeEntry(choices.hour, choices.minute, choices.meridiem, actionText, choices.day));
    file_.SetFileData(list_);
    boxes_.show(confirmationText(choices), Buttons::Ok, title);
    return true;
}

void ScheduleEditor::removeIt(std::optional<int> selectedRow) {
    if (!selectedRow || *selectedRow < 0 || *selectedRow >= list_.count()) {
        boxes_.show(std::string(message::NoSelection), Buttons::Ok,
                    std::string(product::ApplicationTitle));
        return;
    }
    list_.removeAt(*selectedRow);
    file_.SetFileData(list_);
}

} // namespace lullmark
