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
#include "shell/StartUp.h"
#include "shell/layout/Form1Rows.h"
#include "shell/win32/ScheduleListBox.h"

#include <windows.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace lullmark {

// Everything outside the program that the window reaches.
struct Win32Form1Services {
    MessageBoxes& boxes;
    EventYield& yield;
    SettingsStore& settings;
    Launcher& launcher;
    Clock& clock;
    ProcessEnd& end;
    PowerSystem& power;
    FileStore& files;
    const TextOrder& textOrder;
    std::string applicationFolder;
    std::string scheduleFolder; // where rebootdata.qv is kept
    std::string helpPageUrl;
    std::string argumentText; // what follows the program's path on the command line
};

// The main window in Win32. Its handlers read the controls, leave every decision to the core,
// and show the answer, as the window of every other platform does.
class Win32Form1 : private StartUpSteps {
public:
    static constexpr UINT TrayMessage = WM_APP + 1;
    static constexpr UINT TimerId = 1;

    Win32Form1(Win32Form1Services services, HINSTANCE instance);
    ~Win32Form1() override;
    Win32Form1(const Win32Form1&) = delete;
    Win32Form1& operator=(const Win32Form1&) = delete;

    HWND window() const { return window_; }
    // Runs the start-up; afterwards the window is to be shown unless it went to the tray.
    void Form_Load();
    bool isHiddenToTray() const { return hiddenToTray_; }

private:
    struct Handler {
        std::string_view name;
        void (Win32Form1::*run)();
    };
    static const std::array<Handler, 20> Handlers;

    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

    void createControls();
    void createMenus();
    void placeControls();
    RECT pixelRect(std::size_t row) const;
    bool captionsFit(HFONT font) const;
    HFONT captionFont() const;
    int toPixels(int twips) const;
    int toTwips(int pixels) const;
    HWND control(std::string_view name) const;
    std::size_t rowOf(std::string_view name) const;
    void runCommand(UINT id);
    void runMenuItem(UINT id);

    void handleCommandLine() override;
    void SetCombos() override;
    void GetRebootData() override;
    void GetSettingsFromRegistry() override;
    void recordProgramFolder() override;
    void showHolidayGreeting() override;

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
    void Check27_Click();
    void MinimizeMenu_Click();
    void AboutM_Click();
    void AboutMenu_Click();
    void HelpMMMMM_Click();
    void ExitM_Click();
    void MinizeonStartup_Click();
    void ShowRebootScheduleM_Click();
    void ShowShowRebootNowM_Click();
    void SetServiceM_Click();
    void Form_Resize();
    void TimerData_Start();
    void Form_TrayActivated(LPARAM event);
    void Minmizeapplication();
    bool AddIconTray();

    void runImmediate(PowerAction action);
    EditorChoices editorChoices() const;
    bool isChecked(std::string_view name) const;
    int checkValue(std::string_view name) const;
    void setCheckValue(std::string_view name, int value);
    std::string text(std::string_view name) const;
    void setText(std::string_view name, const std::string& text);
    void fillChoices(std::string_view name, const std::vector<std::string>& choices,
                     bool yieldBetween);
    bool isMenuChecked(std::string_view name) const;
    void setMenuChecked(std::string_view name, bool checked);
    void storeCheckMark(std::string_view name, const SettingKey& key);

    Win32Form1Services services_;
    ScheduleList list_;
    ScheduleFile file_;
    ScheduledDispatch dispatch_;
    ErrorReport report_;
    SchedulerTick tick_;
    ScheduleEditor editor_;
    ServiceSetup service_;
    HelpAbout help_;

    HINSTANCE instance_;
    HWND window_ = nullptr;
    HMENU menuBar_ = nullptr;
    HICON icon_ = nullptr;
    HFONT font_ = nullptr;
    HFONT greetingFont_ = nullptr;
    int dpi_ = 96;
    // Where each control is, in twips within its container; the panels move and grow.
    std::array<RECT, layout::Controls.size()> twips_{};
    std::array<HWND, layout::Controls.size()> controls_{};
    std::unique_ptr<ScheduleListBox> listBox_;
    HWND focused_ = nullptr;
    bool hiddenToTray_ = false;
    bool trayAdded_ = false;
};

// The command identifier of a control and of a menu item, by their place in the layout.
inline constexpr UINT FirstControlId = 1000;
inline constexpr UINT FirstMenuItemId = 2000;
UINT controlId(std::string_view name);
UINT menuItemId(std::string_view name);

} // namespace lullmark
