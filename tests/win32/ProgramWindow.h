#pragma once

#include "support/TempFolder.h"

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace lullmark::testing {

// A message box that the program shows.
struct ShownBox {
    HWND window = nullptr;
    std::string title;
    std::string text;
};

// lullmark.exe copied into a folder of its own, where it keeps its schedule, started there with
// the printing power backend and its standard output in a file; driven by window messages as a
// user's clicks and keys arrive. Ended when the test ends.
class ProgramWindow {
public:
    // In a fresh folder under `parent`, or under the temporary folder.
    explicit ProgramWindow(const std::string& parent = {});
    // An installed copy, run where it lies; it keeps its schedule where it decides, and the
    // fresh folder holds only its output.
    struct InPlace {
        std::string program;
    };
    explicit ProgramWindow(InPlace installed);
    ~ProgramWindow();
    ProgramWindow(const ProgramWindow&) = delete;
    ProgramWindow& operator=(const ProgramWindow&) = delete;

    const TempFolder& folder() const { return folder_; }
    std::string scheduleBytes() const;
    void writeSchedule(const std::string& bytes) const;

    // Starts the program with the argument text and waits until its start-up is over, as a user
    // sees it: its main window shows, or a box of the start-up does, or the program ended. Only
    // then do its controls all exist and take clicks and keys (its main window exists, hidden,
    // from before its controls are made, and Wine reports the program idle while it makes
    // them). Started to the notification area, it waits instead for the start-up to have read
    // the settings that put it there.
    enum class Starts { Shown, InTray };
    void start(const std::string& arguments = {}, Starts starts = Starts::Shown);
    // Starts it while another copy runs, where it may have no window of its own: returns at once.
    void startAgain(const std::string& arguments = {});
    HWND window() const { return window_; }
    HWND control(std::string_view name) const;
    bool running() const;
    // Waits for the program to end; false if it is still running after a long while.
    bool waitForEnd() const;
    DWORD exitCode() const;
    // The lines the printing power backend wrote so far.
    std::string output() const;

    // A click of a button; returns when its handler has run.
    void click(std::string_view name) const;
    // A click whose handler shows a modal box: returns at once.
    void startClick(std::string_view name) const;
    // Chooses a reboot repeated every day at 10:30 PM as a user would, and starts Add It, whose
    // box comes next.
    void startAddingADailyReboot() const;
    void chooseMenuItem(std::string_view name) const;
    // Types into the box's edit field, character by character.
    void type(std::string_view name, std::string_view text) const;
    std::string title() const;
    std::string text(std::string_view name) const;
    // Waits until the control shows the text; false if it never did.
    bool waitForText(std::string_view name, const std::string& expected) const;
    std::vector<std::string> listLines() const;
    void selectLine(int row) const;
    bool isMenuChecked(std::string_view name) const;

    // Waits for the next message box of the program (a minute, or as long as given); answers it
    // with the button given.
    ShownBox waitForBox(DWORD patienceMs = 60000) const;
    void answer(const ShownBox& box, int button) const;
    // Waits until the window shows or hides; false if it never did.
    bool waitForVisible(bool visible) const;
    // Waits until the window is shown restored and active; false if it never was.
    bool waitForForward() const;

private:
    TempFolder folder_;
    std::string program_;
    HANDLE output_ = INVALID_HANDLE_VALUE;
    PROCESS_INFORMATION process_{};
    HWND window_ = nullptr;
};

// The build's folder of lullmark.exe and the files beside it.
std::string builtProgramFolder();

// Runs a command line to its end; its exit code, or -1 when it could not start.
int runToEnd(const std::string& commandLine);

// The program's settings in the registry, removed with all they hold.
void forgetSettings();
std::string registryValue(const std::string& section, const std::string& key);

} // namespace lullmark::testing
