#pragma once

#include "help/HelpAbout.h"
#include "platform/Clock.h"
#include "platform/EventYield.h"
#include "platform/FileStore.h"
#include "platform/Launcher.h"
#include "platform/MessageBoxes.h"
#include "platform/PowerSystem.h"
#include "platform/ProcessEnd.h"
#include "platform/SettingsStore.h"
#include "platform/StoredSettings.h"
#include "platform/TextOrder.h"
#include "power/PowerAction.h"
#include "power/RunAction.h"
#include "schedule/ErrorReport.h"
#include "schedule/ScheduleEditor.h"
#include "schedule/ScheduleFile.h"
#include "schedule/ScheduleList.h"
#include "schedule/SchedulerTick.h"
#include "service/ServiceSetup.h"
#include "shell/Form1Layout.h"
#include "shell/ScheduleListModel.h"
#include "shell/StartUp.h"

#include <QMainWindow>
#include <QSystemTrayIcon>
#include <QTimer>

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListView;
class QRadioButton;

namespace lullmark {

// Everything outside the program that the window reaches.
struct Form1Services {
    MessageBoxes& boxes;
    EventYield& yield;
    SettingsStore& settings;
    Launcher& launcher;
    Clock& clock;
    ProcessEnd& end;
    PowerSystem& power;
    FileStore& files;
    const TextOrder& textOrder; // the order of the schedule's lines
    std::string applicationFolder;
    std::string scheduleFolder; // where rebootdata.qv is kept
    std::string helpPageUrl;
    std::string argumentText; // the command line's arguments joined by single spaces
    std::function<bool()> notificationAreaAvailable = &QSystemTrayIcon::isSystemTrayAvailable;
};

// The main window. Its handlers read the controls, leave every decision to the core, and show
// the answer.
class Form1 : public QMainWindow, private StartUpSteps {
    Q_OBJECT
public:
    explicit Form1(Form1Services services, QWidget* parent = nullptr);

    // Runs the start-up; afterwards the window is to be shown unless it went to the tray.
    void Form_Load();
    bool isHiddenToTray() const { return hiddenToTray_; }
    ScheduleList& schedule() { return list_; }
    QSystemTrayIcon* trayIcon() const { return tray_; }

    void Command8_Click();
    void Command4_Click();
    void Command5_Click();
    void Command9_Click();
    void Command1_Click();
    void Command2_Click();
    void Command10_Click();
    void Command14_Click();
    void Command11_Click();
    void Command15_Click();
    void MinimizeMenu_Click();
    void AboutM_Click();
    void AboutMenu_Click();
    void HelpMMMMM_Click();
    void ExitM_Click();
    void MinizeonStartup_Click();
    void ShowRebootScheduleM_Click();
    void ShowShowRebootNowM_Click();
    void SetServiceM_Click();
    void TimerData_Timer();
    void Form_TrayActivated(QSystemTrayIcon::ActivationReason reason);
    void Form_Resize();

    void Minmizeapplication();
    void AddIconTray();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void handleCommandLine() override;
    void SetCombos() override;
    void GetRebootData() override;
    void GetSettingsFromRegistry() override;
    void recordProgramFolder() override;
    void showHolidayGreeting() override;

    void findControls();
    void connectHandlers();
    void runImmediate(PowerAction action);
    void storeCheckMark(QAction* item, const SettingKey& key);
    EditorChoices editorChoices() const;

    Form1Services services_;
    ScheduleList list_;
    ScheduleFile file_;
    ScheduledDispatch dispatch_;
    ErrorReport report_;
    SchedulerTick tick_;
    ScheduleEditor editor_;
    ServiceSetup service_;
    HelpAbout help_;
    ScheduleListModel model_;
    TwipScale twips_;
    QTimer TimerData;
    QSystemTrayIcon* tray_ = nullptr;
    bool hiddenToTray_ = false;

    QGroupBox* FrameMenu = nullptr;
    QGroupBox* FrameWhen = nullptr;
    QGroupBox* FrameNow = nullptr;
    QLabel* LabelMessage = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QRadioButton* Option4 = nullptr;
    QRadioButton* Option5 = nullptr;
    QRadioButton* Option8 = nullptr;
    QCheckBox* Check17 = nullptr;
    QCheckBox* Check27 = nullptr;
    QComboBox* Combo17 = nullptr;
    QComboBox* Combo27 = nullptr;
    QComboBox* Combo57 = nullptr;
    QComboBox* Combo47 = nullptr;
    QListView* List1 = nullptr;
    QAction* MinizeonStartup = nullptr;
    QAction* ShowRebootScheduleM = nullptr;
    QAction* ShowShowRebootNowM = nullptr;
};

} // namespace lullmark
