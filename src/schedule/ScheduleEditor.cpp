/*
 * Adds a line to the schedule from the editor's choices and removes a selected one. An addition is
 * checked first, which yields either one refusal to show or the choices in their lists' spelling;
 * the entry and the confirmation are built from the latter, not from the typed text. Both changes
 * go to the schedule file's save together with the shared list, and a failed save is shown to the
 * user.
 */
#include "schedule/ScheduleEditor.h"

#include "platform/AsciiText.h"
#include "platform/Product.h"
#include "schedule/ScheduleEntry.h"

#include <array>
#include <variant>

namespace lullmark {
namespace {

namespace message {
constexpr std::string_view NoAction = "Plese select reboot, logoff, shutdown as an option";
constexpr std::string_view NoRepeat = "Please select only once or repeat option for the reboots";
constexpr std::string_view NoHour = "Could you please select an Hour and Try Again";
constexpr std::string_view BadHour = "Could you please select an Hour from 1 to 12 and Try Again";
constexpr std::string_view NoMinute = "Could you please select a Minute and Try Again";
constexpr std::string_view BadMinute =
    "Could you please select a Minute from 00 to 59 and Try Again";
constexpr std::string_view NoMeridiem = "Could you please select AM or PM and Try Again";
constexpr std::string_view BadDay =
    "Could you please select Every Day or a Day of the Week and Try Again";
constexpr std::string_view NoSelection = "Please select the item you would like to remove";
} // namespace message

// A box whose text must denote one of its choices, and what an empty or a wrong text is told.
struct ChoiceBox {
    // A pointer to the member that holds the box's text, so that one loop can check and rewrite
    // all the boxes.
    std::string EditorChoices::*text;
    std::vector<std::string> (*choices)();
    // The two messages may be the same, as they are for AM/PM and for the day.
    std::string_view empty;
    std::string_view wrong;
};

// In the order the boxes are checked.
const std::array<ChoiceBox, 4> ChoiceBoxes{{
    {&EditorChoices::hour, &hourChoices, message::NoHour, message::BadHour},
    {&EditorChoices::minute, &minuteChoices, message::NoMinute, message::BadMinute},
    {&EditorChoices::meridiem, &meridiemChoices, message::NoMeridiem, message::NoMeridiem},
    {&EditorChoices::day, &dayChoices, message::BadDay, message::BadDay},
}};

// The choices with every box's text written as its list offers it, or the message that refuses
// them: an entry the scheduler could never find due is never added.
std::variant<EditorChoices, std::string_view> checked(EditorChoices choices) {
    if (!choices.action) {
        return message::NoAction;
    }
    // Asks whether a choice was made, not which: a runOnce that holds false means Repeat and
    // passes.
    if (!choices.runOnce) {
        return message::NoRepeat;
    }
    // The first box that fails decides, so the user is told of one problem at a time.
    for (const ChoiceBox& box : ChoiceBoxes) {
        // This refers into the function's own copy, so the rewriting below leaves the caller's
        // choices as typed.
        std::string& text = choices.*box.text;
        // Spaces alone count as empty: " " as the hour is told NoHour, while "13" is told BadHour.
        if (trimSpaces(text).empty()) {
            return box.empty;
        }
        auto choice = denotedChoice(text, box.choices());
        if (!choice) {
            return box.wrong;
        }
        // From here on the text is the list's: "wednesday " has become "Wednesday".
        text = std::move(*choice);
    }
    return choices;
}

} // namespace

// The action and runOnce must hold values, as both are read without a test. addIt meets this by
// passing choices that went through checked.
std::string confirmationText(const EditorChoices& choices) {
    const std::string_view word = actionWord(*choices.action);
    std::string text = "The ";
    text.append(word)
        .append(" time has been set, your computer will preform a ")
        .append(word)
        .append(" at \r\n");
    // A forced run-once reboot reads "5:05 PM - Force Reboot-Repeat NO" here.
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

bool ScheduleEditor::addIt(const EditorChoices& typed) {
    const std::string title(product::ApplicationTitle);
    const auto outcome = checked(typed);
    // A refusal returns before the list or the file is touched.
    if (const auto* refusal = std::get_if<std::string_view>(&outcome)) {
        boxes_.show(std::string(*refusal), Buttons::Ok, title);
        return false;
    }
    const auto& choices = std::get<EditorChoices>(outcome);
    const std::string actionText =
        composeActionText(*choices.action, choices.force, *choices.runOnce);
    const LineChange added{
        LineChange::Kind::Add,
        composeEntry(choices.hour, choices.minute, choices.meridiem, actionText, choices.day)};
    // The user sees one message either way: saved shows a failure itself, and the confirmation
    // follows only a successful save.
    if (saved(file_.save(list_, added, IfNotSaved::KeepForNextSave))) {
        boxes_.show(confirmationText(choices), Buttons::Ok, title);
    }
    return true;
}

void ScheduleEditor::removeIt(std::optional<int> selectedRow) {
    // No selection, a negative row and a row past the end get the same message. With three lines,
    // rows 0 to 2 pass.
    if (!selectedRow || *selectedRow < 0 || *selectedRow >= list_.count()) {
        boxes_.show(std::string(message::NoSelection), Buttons::Ok,
                    std::string(product::ApplicationTitle));
        return;
    }
    // The change names the line by its text, not by its row.
    const LineChange removed{LineChange::Kind::RemoveOne, list_.at(*selectedRow)};
    // The result is dropped because a removal has no confirmation, and saved has already reported
    // any failure.
    saved(file_.save(list_, removed, IfNotSaved::KeepForNextSave));
}

bool ScheduleEditor::saved(const SaveOutcome& outcome) {
    if (outcome) {
        return true;
    }
    boxes_.show(file_.failureText(outcome), Buttons::Ok, std::string(product::ApplicationTitle));
    return false;
}

} // namespace lullmark
