/*
 * Carries out power requests from a process that has no desktop of its own. Reboot and shut down
 * go to Windows for the whole machine; log off, lock, and an unforced request turned down over
 * other log-ons go through actAtConsole, which starts the program again in the console user's
 * session with the arguments from actCommandLine. Callers get no result back: a refusal or a skip
 * shows only as a diagnostic line.
 */
#include "companion/win32/ServicePowerSystem.h"

#include "platform/Diagnostics.h"
#include "platform/win32/WindowsError.h"

#include <utility>

namespace lullmark {
namespace {

// ERROR_SHUTDOWN_USERS_LOGGED_ON, which mingw-w64's headers lack.
constexpr DWORD OtherUsersLoggedOn = 1190;
// How long the service waits to hear whether the user's session took the request.
constexpr DWORD ActWaitMilliseconds = 10000;

std::string wordOf(PowerAction action) {
    return std::string(actionWord(action));
}

void skip(PowerAction action, const std::string& why) {
    writeDiagnostic(wordOf(action) + " request skipped: " + why);
}

void refuse(PowerAction action, DWORD error) {
    writeDiagnostic(wordOf(action) + " request refused: " + windowsErrorText(error));
}

} // namespace

// The quotes keep a program path with spaces in one piece. The action word is widened character by
// character, which is right only while such words are plain ASCII.
std::wstring actCommandLine(const std::wstring& program, PowerAction action, bool force) {
    const std::string word = wordOf(action);
    return L"\"" + program + L"\" act " + std::wstring(word.begin(), word.end()) +
           (force ? L" --force" : L"");
}

// Both call tables are kept by reference and must outlive this object. The program path is moved
// into console_, so actAtConsole reads it back from there.
ServicePowerSystem::ServicePowerSystem(Win32PowerCalls& calls, ConsoleSessionCalls& session,
                                       std::wstring program)
    : calls_(calls)
    , session_(session)
    , ownProcess_(calls)
    , console_(calls, session, std::move(program)) {}

void ServicePowerSystem::enableShutdownPrivilege() {
    ownProcess_.enableShutdownPrivilege();
}

void ServicePowerSystem::exitWindows(std::uint32_t exitFlags) {
    const PowerAction action = actionOfExitFlags(exitFlags);
    const bool force = isForced(exitFlags);
    if (action == PowerAction::LogOff) {
        actAtConsole(action, force);
        return;
    }
    // Log off has already returned above, so whatever is not a reboot powers the machine off.
    const DWORD shutdownFlags =
        (action == PowerAction::Reboot ? SHUTDOWN_RESTART : SHUTDOWN_POWEROFF) |
        (force ? SHUTDOWN_FORCE_OTHERS | SHUTDOWN_FORCE_SELF : 0);
    const DWORD error =
        session_.initiateShutdownW(nullptr, nullptr, 0, shutdownFlags, PlannedApplicationReason);
    // initiateShutdownW returns its error code itself, so GetLastError is not asked.
    if (error == ERROR_SUCCESS) {
        return;
    }
    // Unforced, Windows will not end another user's log-on from here; their own session asks
    // their programs to close, as a window's request does, so that unsaved work may be kept.
    if (error == OtherUsersLoggedOn && !force) {
        actAtConsole(action, force);
        return;
    }
    refuse(action, error);
}

void ServicePowerSystem::lockWorkStation() {
    actAtConsole(PowerAction::LockWorkStation, false);
}

void ServicePowerSystem::actAtConsole(PowerAction action, bool force) {
    const ConsoleStart run = console_.start(actCommandLine(console_.program(), action, force));
    if (run.result == ConsoleStart::Result::NobodyThere) {
        skip(action, run.why);
        return;
    }
    if (run.result == ConsoleStart::Result::Failed) {
        writeDiagnostic(wordOf(action) + " request refused: " + run.why);
        return;
    }
    DWORD exitCode = 0;
    // Only a run that ended in time with a nonzero exit code is reported. One still going after
    // ten seconds is left to finish, without a line here.
    if (session_.waitForSingleObject(run.process, ActWaitMilliseconds) == WAIT_OBJECT_0 &&
        session_.getExitCodeProcess(run.process, &exitCode) && exitCode != 0) {
        writeDiagnostic(wordOf(action) + " request refused in the console user's session " +
                        std::to_string(run.sessionId) + " (see its line in this log)");
    }
    // The process handle belongs to this method once the start succeeded; closing it does not end
    // the process.
    calls_.closeHandle(run.process);
}

} // namespace lullmark
