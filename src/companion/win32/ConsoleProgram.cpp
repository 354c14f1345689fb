/*
 * Starts the program as the user at the console: it finds the console session, takes its user's
 * token, builds that user's environment and creates the process on the interactive desktop. start
 * owns the token and closes it whatever startAs returns; of the handles opened on the way, only
 * the process handle passes to the caller.
 */
#include "companion/win32/ConsoleProgram.h"

#include "platform/win32/WindowsError.h"

namespace lullmark {
namespace {

// What WTSGetActiveConsoleSessionId answers while no session is attached to the console.
constexpr DWORD NoConsoleSession = 0xFFFFFFFF;

ConsoleStart failed(DWORD error) {
    return {ConsoleStart::Result::Failed, windowsErrorText(error)};
}

} // namespace

ConsoleStart ConsoleProgram::start(std::wstring commandLine) {
    const DWORD sessionId = session_.wtsGetActiveConsoleSessionId();
    if (sessionId == NoConsoleSession) {
        return {ConsoleStart::Result::NobodyThere, "no session is attached to the console"};
    }
    HANDLE token = nullptr;
    if (!session_.wtsQueryUserToken(sessionId, &token)) {
        return {ConsoleStart::Result::NobodyThere, "no user is logged on at the console (" +
                                                       windowsErrorText(calls_.getLastError()) +
                                                       ")"};
    }
    const ConsoleStart started = startAs(commandLine, sessionId, token);
    calls_.closeHandle(token);
    return started;
}

// `commandLine` is a mutable reference because CreateProcessAsUserW may write into its buffer.
ConsoleStart ConsoleProgram::startAs(std::wstring& commandLine, DWORD sessionId, HANDLE token) {
    void* environment = nullptr;
    // FALSE keeps the service's own environment variables out of the user's block.
    if (!session_.createEnvironmentBlock(&environment, token, FALSE)) {
        return failed(calls_.getLastError());
    }
    wchar_t desktop[] = L"winsta0\\default";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.lpDesktop = desktop;
    PROCESS_INFORMATION process{};
    const BOOL started = session_.createProcessAsUserW(
        token, program_.c_str(), commandLine.data(), CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW,
        environment, &startup, &process);
    // Saved first, as freeing the environment may change the last error.
    const DWORD startError = started ? ERROR_SUCCESS : calls_.getLastError();
    session_.destroyEnvironmentBlock(environment);
    if (!started) {
        return failed(startError);
    }
    calls_.closeHandle(process.hThread);
    return {ConsoleStart::Result::Started, {}, sessionId, process.hProcess};
}

std::wstring warnCommandLine(const std::wstring& program) {
    // The quotes keep a path with spaces in one argument: C:\My Apps\a.exe becomes "C:\My
    // Apps\a.exe" warn.
    return L"\"" + program + L"\" warn";
}

} // namespace lullmark
