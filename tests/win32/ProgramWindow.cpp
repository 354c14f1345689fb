/*
 * Runs the built lullmark.exe as a separate process and lets tests drive it through window
 * messages, files and the registry. A ProgramWindow prepares the program's path, start launches it
 * and finds its main window, and the calls on controls and menus then go through that window
 * handle. startAgain alone launches the process without looking for a window, so those calls need
 * start first. Because the program works at its own pace, state that changes later is polled by
 * waitUntil, which gives up after a set patience.
 */
#include "ProgramWindow.h"

#include "platform/win32/Win32SettingsStore.h"
#include "shell/win32/Win32Form1.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace lullmark::testing {
namespace {

// Long enough for a slow machine; the tests never measure how fast anything is.
constexpr DWORD PatienceMs = 60000;
constexpr DWORD PollMs = 20;

// Patience counts the sleeps only, so slow conditions make the real wait longer: 60000 ms in steps
// of 20 gives 3000 sleeps. The condition is tested once more after the last sleep, and once even
// with a patience of 0.
template <typename Condition> bool waitUntil(Condition condition, DWORD patience = PatienceMs) {
    for (DWORD waited = 0; waited < patience; waited += PollMs) {
        if (condition()) {
            return true;
        }
        Sleep(PollMs);
    }
    return condition();
}

// Texts of another process's controls come by message; the buffer is generous, as the lengths
// reported across processes may count differently.
constexpr std::size_t TextRoom = 4096;

// WM_GETTEXT returns the number of characters copied without the closing zero, and the resize cuts
// the buffer to that. Text beyond 4095 characters is lost.
std::string windowText(HWND window) {
    std::string text(TextRoom, '\0');
    text.resize(static_cast<std::size_t>(
        SendMessageA(window, WM_GETTEXT, TextRoom, reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

struct Search {
    DWORD processId;
    const char* className;
    HWND found;
};

// Both process and class must match: a dialog class such as #32770 is shared by the windows of
// many programs. Returning FALSE ends the enumeration at the first match.
BOOL CALLBACK matchWindow(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    if (owner == search->processId && std::string(name) == search->className) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// Hidden windows are found too, which start relies on; callers that need a visible one test that
// themselves. The result is null when nothing matches.
HWND topWindowOf(DWORD processId, const char* className) {
    Search search{processId, className, nullptr};
    EnumWindows(&matchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Binary mode keeps the \r\n line ends as written. The marker tells a file that cannot be opened
// from an empty one.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return "<missing>";
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

// The tests are built in tests\win32 of the build folder, the program in its bin folder.
std::string builtProgramFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    // The first round drops the file name, the other two the folders:
    // C:\build\tests\win32\tests.exe ends as C:\build, and the result is C:\build\bin.
    for (int up = 0; up < 3; ++up) {
        folder.erase(folder.find_last_of('\\'));
    }
    return folder + "\\bin";
}

// The program's path is built from folder_, so folder_ must stay declared before program_ in the
// class.
ProgramWindow::ProgramWindow(const std::string& parent)
    : folder_(parent)
    , program_(folder_.filePath("lullmark.exe")) {
    const std::string built = builtProgramFolder() + "\\lullmark.exe";
    if (!CopyFileA(built.c_str(), program_.c_str(), FALSE)) {
        throw std::runtime_error("cannot copy " + built);
    }
}

ProgramWindow::ProgramWindow(InPlace installed)
    : program_(std::move(installed.program)) {}

// Termination returns before the process is gone, so the wait comes before folder_ is destroyed:
// until then the running program and its output file are still in use there.
ProgramWindow::~ProgramWindow() {
    if (process_.hProcess) {
        TerminateProcess(process_.hProcess, 0);
        WaitForSingleObject(process_.hProcess, PatienceMs);
        CloseHandle(process_.hProcess);
        CloseHandle(process_.hThread);
    }
    // Tested apart from the process, as the file may have been opened and the process then not
    // created.
    if (output_ != INVALID_HANDLE_VALUE) {
        CloseHandle(output_);
    }
}

std::string ProgramWindow::scheduleBytes() const {
    return readFile(folder_.filePath("rebootdata.qv"));
}

// The temporary stream closes at the end of the statement, so a start that follows finds the whole
// file.
void ProgramWindow::writeSchedule(const std::string& bytes) const {
    std::ofstream(folder_.filePath("rebootdata.qv"), std::ios::binary) << bytes;
}

// Waits twice: first for the main window to exist, even hidden, then for the sign that start-up is
// over. Both waits also stop when the process ends, so a program that exits early does not use up
// the patience.
void ProgramWindow::start(const std::string& arguments, Starts starts) {
    startAgain(arguments);
    waitUntil([this] {
        window_ = topWindowOf(process_.dwProcessId, Win32Form1::WindowClass);
        return window_ != nullptr || !running();
    });
    if (window_ == nullptr) {
        return;
    }
    waitUntil([&] {
        if (starts == Starts::InTray) {
            return isMenuChecked("MinizeonStartup") || !running();
        }
        return IsWindowVisible(window_) ||
               IsWindowVisible(topWindowOf(process_.dwProcessId, "#32770")) || !running();
    });
    WaitForInputIdle(process_.hProcess, PatienceMs);
}

// The output handle reaches the program only if it is inheritable, handles are inherited by the
// new process and STARTF_USESTDHANDLES is set. Sharing for reading and writing lets output() read
// the file while the program still holds it open.
void ProgramWindow::startAgain(const std::string& arguments) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    output_ = CreateFileA(folder_.filePath("output.txt").c_str(), GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, CREATE_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output_;
    startup.hStdError = output_;
    // With no environment block given, the new process gets a copy of this one's, so the variable
    // must be set before CreateProcessA.
    SetEnvironmentVariableA("LULLMARK_POWER", "print");
    std::string commandLine = "\"" + program_ + "\"" + (arguments.empty() ? "" : " " + arguments);
    if (!CreateProcessA(program_.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        folder_.path().c_str(), &startup, &process_)) {
        throw std::runtime_error("cannot start " + program_);
    }
}

HWND ProgramWindow::control(std::string_view name) const {
    return GetDlgItem(window_, static_cast<int>(controlId(name)));
}

bool ProgramWindow::running() const {
    return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

bool ProgramWindow::waitForEnd() const {
    return WaitForSingleObject(process_.hProcess, PatienceMs) == WAIT_OBJECT_0;
}

// Gives STILL_ACTIVE (259) while the program runs, so call waitForEnd first.
DWORD ProgramWindow::exitCode() const {
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
}

std::string ProgramWindow::output() const {
    return readFile(folder_.filePath("output.txt"));
}

void ProgramWindow::click(std::string_view name) const {
    SendMessageA(control(name), BM_CLICK, 0, 0);
}

// Posted, because a sent click would block this thread until the box closes, and the same thread
// has to answer it.
void ProgramWindow::startClick(std::string_view name) const {
    PostMessageA(control(name), BM_CLICK, 0, 0);
}

void ProgramWindow::startAddingADailyReboot() const {
    click("Option1");
    click("Option8");
    type("Combo17", "10");
    type("Combo27", "30");
    type("Combo57", "PM");
    startClick("Command1");
}

void ProgramWindow::chooseMenuItem(std::string_view name) const {
    PostMessageA(window_, WM_COMMAND, MAKEWPARAM(menuItemId(name), 0), 0);
}

void ProgramWindow::type(std::string_view name, std::string_view text) const {
    HWND field = FindWindowExA(control(name), nullptr, "Edit", nullptr);
    for (const char c : text) {
        // The cast keeps characters above 127 from being sign-extended: 0xE9 must not arrive as
        // 0xFFFFFFE9.
        SendMessageA(field, WM_CHAR, static_cast<unsigned char>(c), 1);
    }
}

std::string ProgramWindow::title() const {
    return windowText(window_);
}

std::string ProgramWindow::text(std::string_view name) const {
    return windowText(control(name));
}

bool ProgramWindow::waitForText(std::string_view name, const std::string& expected) const {
    return waitUntil([&] { return text(name) == expected; });
}

std::vector<std::string> ProgramWindow::listLines() const {
    HWND list = control("List1");
    std::vector<std::string> lines;
    const auto count = SendMessageA(list, LB_GETCOUNT, 0, 0);
    // Read as wide text: the list box's lines cross to this process in UTF-16 under Wine.
    for (WPARAM row = 0; static_cast<LRESULT>(row) < count; ++row) {
        std::wstring wide(TextRoom, L'\0');
        const auto length =
            SendMessageW(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(wide.data()));
        // A negative length is LB_ERR, for a row that is no longer there; it gives an empty line.
        wide.resize(length < 0 ? 0 : static_cast<std::size_t>(length));
        std::string line(wide.size() * 2, '\0');
        line.resize(static_cast<std::size_t>(
            WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), line.data(),
                                static_cast<int>(line.size()), nullptr, nullptr)));
        lines.push_back(line);
    }
    return lines;
}

void ProgramWindow::selectLine(int row) const {
    SendMessageA(control("List1"), LB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

bool ProgramWindow::isMenuChecked(std::string_view name) const {
    return (GetMenuState(GetMenu(window_), menuItemId(name), MF_BYCOMMAND) & MF_CHECKED) != 0;
}

ShownBox ProgramWindow::waitForBox(DWORD patienceMs) const {
    ShownBox box;
    if (!waitUntil(
            [&] {
                box.window = topWindowOf(process_.dwProcessId, "#32770");
                return box.window != nullptr && IsWindowVisible(box.window);
            },
            patienceMs)) {
        // A new empty box, since box.window may still hold one that was found but never became
        // visible.
        return {};
    }
    box.title = windowText(box.window);
    for (HWND child = FindWindowExA(box.window, nullptr, "Static", nullptr); child;
         child = FindWindowExA(box.window, child, "Static", nullptr)) {
        const std::string text = windowText(child);
        // Keeps the longest static text, as the icon of a message box is a Static control too.
        box.text = text.size() > box.text.size() ? text : box.text;
    }
    return box;
}

void ProgramWindow::answer(const ShownBox& box, int button) const {
    PostMessageA(box.window, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box.window, button)));
    // Waits for the box to go, or the next waitForBox could find the same one again.
    waitUntil([&] { return !IsWindow(box.window); });
}

bool ProgramWindow::waitForVisible(bool visible) const {
    return waitUntil([&] { return (IsWindowVisible(window_) != FALSE) == visible; });
}

bool ProgramWindow::waitForForward() const {
    return waitUntil([&] {
        // A minimized window still counts as visible to Windows, hence the separate IsIconic test.
        return IsWindowVisible(window_) && !IsIconic(window_) && GetForegroundWindow() == window_;
    });
}

// Works on a copy, since CreateProcessA takes a writable command line. A process still running
// after the patience gives 259, not -1.
int runToEnd(const std::string& commandLine) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::string line = commandLine;
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return -1;
    }
    WaitForSingleObject(process.hProcess, PatienceMs);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return static_cast<int>(code);
}

void forgetSettings() {
    RegDeleteTreeA(HKEY_CURRENT_USER, Win32SettingsStore::DefaultKey);
}

std::string registryValue(const std::string& section, const std::string& key) {
    return Win32SettingsStore().read(section, key, "<missing>");
}

} // namespace lullmark::testing
