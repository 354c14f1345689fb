/*
 * Holds the window's behaviour apart from its toolkit: it reads and sets controls by name through
 * Form1Controls and hands the work to the schedule, power, settings and help objects. The window
 * may call readScheduleAhead first, then Form_Load, whose start-up runs against this object. After
 * that, clicks come in through the ControlHandlers table and the two timers through methods of
 * their own. The tick, the warning check and the editor are all given the same schedule list.
 */
#include "shell/Form1Handlers.h"

#include "platform/Product.h"
#include "platform/SettingValues.h"
#include "power/ExecutePowerAction.h"
#include "shell/BoxChoices.h"
#include "shell/CommandLine.h"

namespace lullmark {

std::string windowCaption() {
    return std::string(product::ApplicationTitle) + " - " + std::string(product::VendorSiteName) +
           " ";
}

// Each name must be that of a control in the layout: the Qt window tries it as a push button, then
// as a check box, and takes what remains for a menu action. The size is written out, so removing
// an entry without lowering it would leave an empty one at the end.
const std::array<Form1Handlers::ControlHandler, 21> Form1Handlers::ControlHandlers{{
    {"Command8", &Form1Handlers::Command8_Click},
    {"Command4", &Form1Handlers::Command4_Click},
    {"Command5", &Form1Handlers::Command5_Click},
    {"Command9", &Form1Handlers::Command9_Click},
    {"Command1", &Form1Handlers::Command1_Click},
    {"Command2", &Form1Handlers::Command2_Click},
    {"Command10", &Form1Handlers::Command10_Click},
    {"Command14", &Form1Handlers::Command14_Click},
    {"Command11", &Form1Handlers::Command11_Click},
    {"Command15", &Form1Handlers::Command15_Click},
    {"Check27", &Form1Handlers::Check27_Click},
    {"MinimizeMenu", &Form1Handlers::MinimizeMenu_Click},
    {"AboutM", &Form1Handlers::AboutM_Click},
    {"ExitM", &Form1Handlers::ExitM_Click},
    {"MinizeonStartup", &Form1Handlers::MinizeonStartup_Click},
    {"ShowRebootScheduleM", &Form1Handlers::ShowRebootScheduleM_Click},
    {"ShowShowRebootNowM", &Form1Handlers::ShowShowRebootNowM_Click},
    {"WarnBeforeActingM", &Form1Handlers::WarnBeforeActingM_Click},
    {"SetServiceM", &Form1Handlers::SetServiceM_Click},
    {"AboutMenu", &Form1Handlers::AboutMenu_Click},
    {"HelpMMMMM", &Form1Handlers::HelpMMMMM_Click},
}};

// The parameter is moved into services_ first, so everything after it must be built from services_
// and not from the emptied parameter. Members are initialised in the order the class declares
// them, not the order written here; services_, list_ and file_ must therefore stay declared ahead
// of the members that use them.
Form1Handlers::Form1Handlers(Form1Services services, Form1Controls& controls, Warnings& warnings)
    : services_(std::move(services))
    , controls_(controls)
    , list_(services_.textOrder)
    , file_(services_.files, services_.yield, services_.scheduleFolder)
    , dispatch_(list_, file_, services_.settings, services_.power)
    , report_(services_.boxes, services_.launcher)
    , served_(services_.files, services_.scheduleFolder)
    , warned_(services_.files, services_.scheduleFolder)
    , tick_(list_, services_.clock, services_.yield, dispatch_, report_, services_.boxes, served_,
            warned_)
    , warningCheck_(list_, services_.clock, services_.settings, warned_, warnings)
    , editor_(list_, file_, services_.boxes)
    , service_(services_.settings, services_.boxes, services_.launcher, services_.clock,
               services_.yield, services_.serviceState)
    , help_(services_.boxes, services_.launcher, services_.clock, services_.helpPageUrl) {}

void Form1Handlers::Form_Load() {
    runStartUp(*this);
}

// The order matters: the action's click handler reads the "Force" box, so the box must be ticked
// before it runs. With "/shutdown /force" Check27 is set to 1, and Command9_Click then asks for a
// forced shutdown.
void Form1Handlers::handleCommandLine() {
    const CommandLineRequest request = readCommandLine(services_.argumentText);
    if (request.tickForce) {
        controls_.setCheckValue("Check27", 1);
    }
    if (request.action) {
        runImmediate(*request.action);
    }
    if (request.showUsage) {
        showCommandLineUsage(services_.boxes);
    }
}

// Takes the same path as a click on the action's button, so the "Force" box counts here just as it
// does there.
void Form1Handlers::runImmediate(PowerAction action) {
    switch (action) {
    case PowerAction::Reboot:
        Command8_Click();
        return;
    case PowerAction::LockWorkStation:
        Command4_Click();
        return;
    case PowerAction::LogOff:
        Command5_Click();
        return;
    case PowerAction::ShutDown:
        Command9_Click();
        return;
    }
}

void Form1Handlers::SetCombos() {
    for (const BoxChoices& box : ScheduleBoxes) {
        fillChoices(box.box, box.choices(), box.yieldsBetween);
    }
}

// The yield comes before each choice is added, so other handlers can run while the box is only
// partly filled.
void Form1Handlers::fillChoices(std::string_view box, const std::vector<std::string>& choices,
                                bool yieldBetween) {
    for (const std::string& choice : choices) {
        if (yieldBetween) {
            services_.yield.yield();
        }
        controls_.appendChoice(box, choice);
    }
}

void Form1Handlers::readScheduleAhead() {
    // A thread costs more than reading a schedule of a few thousand entries.
    constexpr std::uint64_t WorthAThread = 256 * 1024;
    // A file whose size is not known counts as 0 bytes. Like any file below 262144 bytes it gets
    // no thread, and GetRebootData reads it directly.
    if (services_.files.sizeOf(file_.path()).value_or(0) < WorthAThread) {
        return;
    }
    readAhead_.emplace(services_.files, services_.scheduleFolder, services_.textOrder);
}

// Loads the list from the schedule read ahead, if there is one. That result serves once: it is
// dropped after use, so a later call reads the file again.
void Form1Handlers::GetRebootData() {
    if (!readAhead_) {
        file_.GetFileData(list_);
        return;
    }
    file_.GetFileData(list_, readAhead_->take());
    readAhead_.reset();
}

// Setting the marks here does not store them again: the Qt window listens to "triggered" and
// "clicked", which follow a user's act and not a state set by the program.
void Form1Handlers::GetSettingsFromRegistry() {
    controls_.setMenuChecked("MinizeonStartup",
                             readYesNo(services_.settings, setting::RunMinimized));
    controls_.setMenuChecked("ShowRebootScheduleM",
                             readYesNo(services_.settings, setting::ShowRebootSchedule));
    controls_.setMenuChecked("ShowShowRebootNowM",
                             readYesNo(services_.settings, setting::ShowRebootNow));
    controls_.setMenuChecked("WarnBeforeActingM",
                             readYesNo(services_.settings, setting::WarnBeforeActing));
    controls_.setCheckValue("Check27", readCheckValue(services_.settings, setting::ForceBox));
    // Comes last, so that the marks and the "Force" box are in place before the window goes away.
    if (controls_.isMenuChecked("MinizeonStartup")) {
        controls_.Minmizeapplication();
    }
}

void Form1Handlers::recordProgramFolder() {
    writeText(services_.settings, setting::ProgramFolder, services_.applicationFolder);
}

// The panels' present tops go in because a greeting brings the tops they are to move to. On a day
// without one, the label and the panels stay untouched.
void Form1Handlers::showHolidayGreeting() {
    const LocalTime today = services_.clock.now();
    const auto greeting = holidayGreeting(today.month, today.day, controls_.panelTops());
    if (!greeting) {
        return;
    }
    controls_.setText("LabelMessage", greeting->text);
    controls_.movePanels(greeting->tops);
}

// Only a ticked box forces; a grayed one (2) counts as clear.
bool Form1Handlers::forceTicked() const {
    return controls_.checkValue("Check27") == 1;
}

void Form1Handlers::Command8_Click() {
    executePowerAction(services_.power, PowerAction::Reboot, forceTicked());
}

// A lock ignores the "Force" box.
void Form1Handlers::Command4_Click() {
    executePowerAction(services_.power, PowerAction::LockWorkStation, false);
}

void Form1Handlers::Command5_Click() {
    executePowerAction(services_.power, PowerAction::LogOff, forceTicked());
}

void Form1Handlers::Command9_Click() {
    executePowerAction(services_.power, PowerAction::ShutDown, forceTicked());
}

// Collects the editor's controls as they stand and judges nothing. Where no option of a group is
// chosen, the action or runOnce keeps the value a new EditorChoices starts with. The four texts
// are passed as typed, so they need not be among the choices offered.
EditorChoices Form1Handlers::editorChoices() const {
    EditorChoices choices;
    if (controls_.isOptionChosen("Option1")) {
        choices.action = PowerAction::Reboot;
    } else if (controls_.isOptionChosen("Option2")) {
        choices.action = PowerAction::LogOff;
    } else if (controls_.isOptionChosen("Option3")) {
        choices.action = PowerAction::ShutDown;
    } else if (controls_.isOptionChosen("Option4")) {
        choices.action = PowerAction::LockWorkStation;
    }
    choices.force = controls_.checkValue("Check17") == 1;
    if (controls_.isOptionChosen("Option5")) {
        choices.runOnce = true;
    } else if (controls_.isOptionChosen("Option8")) {
        choices.runOnce = false;
    }
    choices.hour = controls_.text("Combo17");
    choices.minute = controls_.text("Combo27");
    choices.meridiem = controls_.text("Combo57");
    choices.day = controls_.text("Combo47");
    return choices;
}

// The time boxes are emptied only when addIt returns true; otherwise the entries stay as typed.
// The day is kept in either case.
void Form1Handlers::Command1_Click() {
    if (editor_.addIt(editorChoices())) {
        controls_.setText("Combo17", {});
        controls_.setText("Combo27", {});
        controls_.setText("Combo57", {});
    }
}

// With no line selected an empty optional is passed on, and the editor has to deal with it.
void Form1Handlers::Command2_Click() {
    editor_.removeIt(controls_.selectedScheduleRow());
}

// This button and the three after it only forward to the menu handlers, so a change to one of
// those reaches both ways in.
void Form1Handlers::Command10_Click() {
    MinimizeMenu_Click();
}
void Form1Handlers::Command14_Click() {
    AboutMenu_Click();
}
void Form1Handlers::Command11_Click() {
    HelpMMMMM_Click();
}
void Form1Handlers::Command15_Click() {
    ExitM_Click();
}
void Form1Handlers::MinimizeMenu_Click() {
    controls_.Minmizeapplication();
}
void Form1Handlers::AboutM_Click() {
    AboutMenu_Click();
}
void Form1Handlers::AboutMenu_Click() {
    help_.AboutMenu_Click();
}
void Form1Handlers::HelpMMMMM_Click() {
    help_.HelpMMMMM_Click();
}
void Form1Handlers::ExitM_Click() {
    services_.end.endNow();
}
void Form1Handlers::SetServiceM_Click() {
    service_.SetServiceM_Click();
}
// Another writer (the service, another window, an editor) may have changed the file meanwhile.
void Form1Handlers::TimerWarn_Timer() {
    // Does not read the file again itself: the check works on the list as the last load, edit or
    // tick left it.
    warningCheck_.check();
}

// The file is refreshed before the tick, so that the tick works on what other writers have stored
// by now. The Qt window also calls this when the clock is set, not just at its regular interval.
void Form1Handlers::TimerData_Timer() {
    file_.refresh(list_);
    tick_.TimerData_Timer();
}

// Only the user's own changes of the box are remembered; "/force" serves one action.
void Form1Handlers::Check27_Click() {
    // Stored as the digit 0, 1 or 2, so a grayed box is kept apart from a clear one.
    writeText(services_.settings, setting::ForceBox,
              std::to_string(controls_.checkValue("Check27")));
}

void Form1Handlers::MinizeonStartup_Click() {
    storeCheckMark("MinizeonStartup", setting::RunMinimized);
}

void Form1Handlers::ShowRebootScheduleM_Click() {
    storeCheckMark("ShowRebootScheduleM", setting::ShowRebootSchedule);
}

void Form1Handlers::ShowShowRebootNowM_Click() {
    storeCheckMark("ShowShowRebootNowM", setting::ShowRebootNow);
}

void Form1Handlers::WarnBeforeActingM_Click() {
    storeCheckMark("WarnBeforeActingM", setting::WarnBeforeActing);
}

// Reads the mark and must not flip it: Qt has already changed a checkable item when "triggered"
// arrives, so the state found here is the new one.
void Form1Handlers::storeCheckMark(std::string_view item, const SettingKey& key) {
    writeText(services_.settings, key, yesNoText(controls_.isMenuChecked(item)));
}

} // namespace lullmark
