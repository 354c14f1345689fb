#include "shell/Form1.h"

#include "platform/Product.h"
#include "platform/SettingValues.h"
#include "platform/StoredSettings.h"
#include "platform/qt/QtText.h"
#include "power/ExecutePowerAction.h"
#include "shell/CommandLine.h"
#include "shell/Form1Layout.h"
#include "shell/Holiday.h"
#include "shell/ResizeRule.h"
#include "shell/TrayTip.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>

// The icon is compiled into this static library; its resources need a call to be linked in.
static void initResources() {
    Q_INIT_RESOURCE(lullmark);
}

namespace lullmark {
namespace {

// A check box's value as the program stores it: 0 clear, 1 ticked, 2 grayed.
int checkValue(const QCheckBox* box) {
    switch (box->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

void setCheckValue(QCheckBox* box, int value) {
    box->setTristate(value == 2);
    box->setCheckState(value == 1   ? Qt::Checked
                       : value == 2 ? Qt::PartiallyChecked
                                    : Qt::Unchecked);
}

// Appends the choices without selecting any: the box keeps the text it had.
void fillChoices(QComboBox* box, const std::vector<std::string>& choices, EventYield* yield) {
    const QString text = box->currentText();
    for (const std::string& choice : choices) {
        if (yield) {
            yield->yield();
        }
        box->addItem(toQt(choice));
    }
    box->setCurrentIndex(-1);
    box->setEditText(text);
}

template <typename T> T* control(const QObject* window, const char* name) {
    return window->findChild<T*>(QLatin1String(name));
}

std::string windowCaption() {
    return std::string(product::ApplicationTitle) + " - " + std::string(product::VendorSiteName) +
           " ";
}

} // namespace

Form1::Form1(Form1Services services, QWidget* parent)
    : QMainWindow(parent)
    , services_(std::move(services))
    , list_(services_.textOrder)
    , file_(services_.files, services_.yield, services_.scheduleFolder)
    , dispatch_(list_, file_, services_.yield, services_.settings, services_.power)
    , report_(services_.boxes, services_.launcher, services_.end)
    , tick_(list_, services_.clock, services_.yield, dispatch_, report_)
    , editor_(list_, file_, services_.boxes)
    , service_(services_.settings, services_.boxes, services_.launcher, services_.clock,
               services_.yield)
    , help_(services_.boxes, services_.launcher, services_.clock, services_.helpPageUrl)
    , model_(list_)
    , TimerData(this) {
    initResources();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(toQt(windowCaption()));
    QIcon icon;
    icon.addFile(QStringLiteral(":/lullmark/computer-32.xpm"));
    icon.addFile(QStringLiteral(":/lullmark/computer-16.xpm"));
    setWindowIcon(icon);
    twips_ = buildForm1Layout(*this, model_);
    findControls();
    connectHandlers();

    TimerData.setObjectName(QStringLiteral("TimerData"));
    // A coarse timer may stretch the interval; every minute must still hold a tick.
    TimerData.setTimerType(Qt::PreciseTimer);
    TimerData.setInterval(TickIntervalMs);
    connect(&TimerData, &QTimer::timeout, this, &Form1::TimerData_Timer);
    TimerData.start();
}

void Form1::findControls() {
    FrameMenu = control<QGroupBox>(this, "FrameMenu");
    FrameWhen = control<QGroupBox>(this, "FrameWhen");
    FrameNow = control<QGroupBox>(this, "FrameNow");
    LabelMessage = control<QLabel>(this, "LabelMessage");
    Option1 = control<QRadioButton>(this, "Option1");
    Option2 = control<QRadioButton>(this, "Option2");
    Option3 = control<QRadioButton>(this, "Option3");
    Option4 = control<QRadioButton>(this, "Option4");
    Option5 = control<QRadioButton>(this, "Option5");
    Option8 = control<QRadioButton>(this, "Option8");
    Check17 = control<QCheckBox>(this, "Check17");
    Check27 = control<QCheckBox>(this, "Check27");
    Combo17 = control<QComboBox>(this, "Combo17");
    Combo27 = control<QComboBox>(this, "Combo27");
    Combo57 = control<QComboBox>(this, "Combo57");
    Combo47 = control<QComboBox>(this, "Combo47");
    List1 = control<QListView>(this, "List1");
    MinizeonStartup = control<QAction>(this, "MinizeonStartup");
    ShowRebootScheduleM = control<QAction>(this, "ShowRebootScheduleM");
    ShowShowRebootNowM = control<QAction>(this, "ShowShowRebootNowM");
}

void Form1::connectHandlers() {
    const auto onClick = [this](const char* name, void (Form1::*handler)()) {
        connect(control<QPushButton>(this, name), &QPushButton::clicked, this, handler);
    };
    onClick("Command8", &Form1::Command8_Click);
    onClick("Command4", &Form1::Command4_Click);
    onClick("Command5", &Form1::Command5_Click);
    onClick("Command9", &Form1::Command9_Click);
    onClick("Command1", &Form1::Command1_Click);
    onClick("Command2", &Form1::Command2_Click);
    onClick("Command10", &Form1::Command10_Click);
    onClick("Command14", &Form1::Command14_Click);
    onClick("Command11", &Form1::Command11_Click);
    onClick("Command15", &Form1::Command15_Click);

    const auto onChoose = [this](const char* name, void (Form1::*handler)()) {
        connect(control<QAction>(this, name), &QAction::triggered, this, handler);
    };
    onChoose("MinimizeMenu", &Form1::MinimizeMenu_Click);
    onChoose("AboutM", &Form1::AboutM_Click);
    onChoose("ExitM", &Form1::ExitM_Click);
    onChoose("MinizeonStartup", &Form1::MinizeonStartup_Click);
    onChoose("ShowRebootScheduleM", &Form1::ShowRebootScheduleM_Click);
    onChoose("ShowShowRebootNowM", &Form1::ShowShowRebootNowM_Click);
    onChoose("SetServiceM", &Form1::SetServiceM_Click);
    onChoose("AboutMenu", &Form1::AboutMenu_Click);
    onChoose("HelpMMMMM", &Form1::HelpMMMMM_Click);

    // A removed line takes no other line's selection with it: a second "Remove It" must not
    // remove a line nobody chose.
    connect(&model_, &QAbstractItemModel::rowsRemoved, List1->selectionModel(),
            &QItemSelectionModel::clear);

    // Only the user's own changes of the box are remembered; "/force" serves one action.
    connect(Check27, &QCheckBox::clicked, this, [this] {
        Check27->setTristate(false);
        writeText(services_.settings, setting::ForceBox, std::to_string(checkValue(Check27)));
    });
}

void Form1::Form_Load() {
    runStartUp(*this);
}

void Form1::handleCommandLine() {
    const CommandLineRequest request = readCommandLine(services_.argumentText);
    if (request.tickForce) {
        setCheckValue(Check27, 1);
    }
    if (request.action) {
        runImmediate(*request.action);
    }
    if (request.showUsage) {
        services_.boxes.show(commandLineUsage(), Buttons::Ok,
                             std::string(product::ApplicationTitle));
    }
}

void Form1::runImmediate(PowerAction action) {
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

void Form1::SetCombos() {
    fillChoices(Combo17, hourChoices(), &services_.yield);
    fillChoices(Combo27, minuteChoices(), &services_.yield);
    fillChoices(Combo57, meridiemChoices(), nullptr);
    fillChoices(Combo47, dayChoices(), nullptr);
}

void Form1::GetRebootData() {
    file_.GetFileData(list_);
}

void Form1::GetSettingsFromRegistry() {
    MinizeonStartup->setChecked(readYesNo(services_.settings, setting::RunMinimized));
    ShowRebootScheduleM->setChecked(readYesNo(services_.settings, setting::ShowRebootSchedule));
    ShowShowRebootNowM->setChecked(readYesNo(services_.settings, setting::ShowRebootNow));
    setCheckValue(Check27, readCheckValue(services_.settings, setting::ForceBox));
    if (MinizeonStartup->isChecked()) {
        Minmizeapplication();
    }
}

void Form1::recordProgramFolder() {
    writeText(services_.settings, setting::ProgramFolder, services_.applicationFolder);
}

void Form1::showHolidayGreeting() {
    const LocalTime today = services_.clock.now();
    const PanelTops tops{twips_.toTwips(FrameMenu->y()), twips_.toTwips(FrameWhen->y()),
                         twips_.toTwips(FrameNow->y())};
    const auto greeting = holidayGreeting(today.month, today.day, tops);
    if (!greeting) {
        return;
    }
    LabelMessage->setText(toQt(greeting->text));
    FrameMenu->move(FrameMenu->x(), twips_.toPixels(greeting->tops.frameMenu));
    FrameWhen->move(FrameWhen->x(), twips_.toPixels(greeting->tops.frameWhen));
    FrameNow->move(FrameNow->x(), twips_.toPixels(greeting->tops.frameNow));
}

void Form1::Command8_Click() {
    executePowerAction(services_.power, PowerAction::Reboot, checkValue(Check27) == 1);
}

// A lock ignores the "Force" box.
void Form1::Command4_Click() {
    executePowerAction(services_.power, PowerAction::LockWorkStation, false);
}

void Form1::Command5_Click() {
    executePowerAction(services_.power, PowerAction::LogOff, checkValue(Check27) == 1);
}

void Form1::Command9_Click() {
    executePowerAction(services_.power, PowerAction::ShutDown, checkValue(Check27) == 1);
}

EditorChoices Form1::editorChoices() const {
    EditorChoices choices;
    if (Option1->isChecked()) {
        choices.action = PowerAction::Reboot;
    } else if (Option2->isChecked()) {
        choices.action = PowerAction::LogOff;
    } else if (Option3->isChecked()) {
        choices.action = PowerAction::ShutDown;
    } else if (Option4->isChecked()) {
        choices.action = PowerAction::LockWorkStation;
    }
    choices.force = checkValue(Check17) == 1;
    if (Option5->isChecked()) {
        choices.runOnce = true;
    } else if (Option8->isChecked()) {
        choices.runOnce = false;
    }
    choices.hour = fromQt(Combo17->currentText());
    choices.minute = fromQt(Combo27->currentText());
    choices.meridiem = fromQt(Combo57->currentText());
    choices.day = fromQt(Combo47->currentText());
    return choices;
}

void Form1::Command1_Click() {
    if (editor_.addIt(editorChoices())) {
        Combo17->setEditText({});
        Combo27->setEditText({});
        Combo57->setEditText({});
    }
}

void Form1::Command2_Click() {
    std::optional<int> selected;
    const QModelIndexList rows = List1->selectionModel()->selectedRows();
    for (const QModelIndex& row : rows) {
        if (!selected || row.row() < *selected) {
            selected = row.row();
        }
    }
    editor_.removeIt(selected);
}

void Form1::Command10_Click() {
    MinimizeMenu_Click();
}
void Form1::Command14_Click() {
    AboutMenu_Click();
}
void Form1::Command11_Click() {
    HelpMMMMM_Click();
}
void Form1::Command15_Click() {
    ExitM_Click();
}
void Form1::MinimizeMenu_Click() {
    Minmizeapplication();
}
void Form1::AboutM_Click() {
    AboutMenu_Click();
}
void Form1::AboutMenu_Click() {
    help_.AboutMenu_Click();
}
void Form1::HelpMMMMM_Click() {
    help_.HelpMMMMM_Click();
}
void Form1::ExitM_Click() {
    services_.end.endNow();
}
void Form1::SetServiceM_Click() {
    service_.SetServiceM_Click();
}
void Form1::TimerData_Timer() {
    tick_.TimerData_Timer();
}

// The menu has already moved the check mark when these run; they store where it went.
void Form1::MinizeonStartup_Click() {
    storeCheckMark(MinizeonStartup, setting::RunMinimized);
}

void Form1::ShowRebootScheduleM_Click() {
    storeCheckMark(ShowRebootScheduleM, setting::ShowRebootSchedule);
}

void Form1::ShowShowRebootNowM_Click() {
    storeCheckMark(ShowShowRebootNowM, setting::ShowRebootNow);
}

void Form1::storeCheckMark(QAction* item, const SettingKey& key) {
    writeText(services_.settings, key, yesNoText(item->isChecked()));
}

// Without a notification area an icon could never bring the window back: it goes to the task
// bar instead, as a minimize from the title bar does.
void Form1::Minmizeapplication() {
    if (!services_.notificationAreaAvailable()) {
        showMinimized();
        return;
    }
    hide();
    hiddenToTray_ = true;
    AddIconTray();
}

void Form1::AddIconTray() {
    if (!tray_) {
        tray_ = new QSystemTrayIcon(windowIcon(), this);
        tray_->setObjectName(QStringLiteral("TrayIcon"));
        tray_->setToolTip(toQt(trayTip()));
        connect(tray_, &QSystemTrayIcon::activated, this, &Form1::Form_TrayActivated);
    }
    tray_->show();
}

// A press of the left or the right button brings the window back; the icon stays.
void Form1::Form_TrayActivated(QSystemTrayIcon::ActivationReason reason) {
    if (reason != QSystemTrayIcon::Trigger && reason != QSystemTrayIcon::Context) {
        return;
    }
    show();
    hiddenToTray_ = false;
    raise();
    activateWindow();
}

// The title bar, the frame and the menu bar are the desktop's and do not grow with the scale of
// the controls: they count at the design's 15 twips a pixel, as the rule's allowance for them
// was made, and only the client area at the window's scale.
void Form1::Form_Resize() {
    const int client = centralWidget()->height();
    const int outer =
        twips_.toTwips(client) + (frameGeometry().height() - client) * TwipScale::TwipsPerPixel;
    const PanelHeights heights = resizeRule(outer, twips_.toTwips(FrameWhen->y()));
    if (heights.frameWhen) {
        FrameWhen->resize(FrameWhen->width(), twips_.toPixels(*heights.frameWhen));
    }
    if (heights.list1) {
        List1->resize(List1->width(), twips_.toPixels(*heights.list1));
    }
    if (heights.frameNow) {
        FrameNow->resize(FrameNow->width(), twips_.toPixels(*heights.frameNow));
    }
}

void Form1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

// The window manager puts its frame around the window only after the first resize; the outer
// height the rule works from is known from then on.
void Form1::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    Form_Resize();
}

// The window cannot be closed, only ended with Exit. The end of the desktop session does not
// come through here, so it is never held up.
void Form1::closeEvent(QCloseEvent* event) {
    event->ignore();
}

} // namespace lullmark
