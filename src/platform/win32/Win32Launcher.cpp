#include "platform/win32/Win32Launcher.h"

#include <windows.h>

#include <shellapi.h>

namespace lullmark {
namespace {

// The shell shows a batch file in its own console window, so its standard error is the user's
// to read there: the exit code is what comes back.
class Win32RunningProgram : public RunningProgram {
public:
    explicit Win32RunningProgram(HANDLE process)
        : process_(process) {}
    ~Win32RunningProgram() override { CloseHandle(process_); }
    Win32RunningProgram(const Win32RunningProgram&) = delete;
    Win32RunningProgram& operator=(const Win32RunningProgram&) = delete;

    std::optional<ProgramEnd> end() override {
        if (WaitForSingleObject(process_, 0) != WAIT_OBJECT_0) {
            return std::nullopt;
        }
        DWORD code = 0;
        if (!GetExitCodeProcess(process_, &code)) {
            return ProgramEnd{};
        }
        return ProgramEnd{static_cast<int>(code), {}};
    }
    void stop() override {
        TerminateProcess(process_, 1);
        WaitForSingleObject(process_, INFINITE);
    }

private:
    HANDLE process_;
};

// A shell that hands the file to a program already running gives no process to wait for; a
// start the user declined ends before it began.
class UnwatchedProgram : public RunningProgram {
public:
    explicit UnwatchedProgram(std::string why = {})
        : why_(std::move(why)) {}
    std::optional<ProgramEnd> end() override { return ProgramEnd{std::nullopt, why_}; }
    void stop() override {}

private:
    std::string why_;
};

} // namespace

// The file is the whole thing to open, never a command line: no arguments are passed, and the
// shell shows what it starts in a normal window that takes the focus. It runs as an administrator,
// with the user's consent, as the service manager wants one.
std::unique_ptr<RunningProgram> Win32Launcher::runProgram(const std::string& path) {
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = "runas";
    info.lpFile = path.c_str();
    info.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExA(&info)) {
        if (GetLastError() == ERROR_CANCELLED) {
            return std::make_unique<UnwatchedProgram>(
                "An administrator's consent was not given, so nothing was changed.");
        }
        return nullptr;
    }
    if (!info.hProcess) {
        return std::make_unique<UnwatchedProgram>();
    }
    return std::make_unique<Win32RunningProgram>(info.hProcess);
}

bool Win32Launcher::openUrl(const std::string& url) {
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteA(nullptr, "open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32; // smaller values are the shell's error codes
}

} // namespace lullmark
