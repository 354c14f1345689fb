/*
 * Forwards each call to the Windows function of the same name and returns its result unchanged,
 * without logging or checking. How errors are told therefore differs by call: initiateShutdownW
 * returns the error code itself, while the calls returning BOOL leave it to GetLastError.
 */
#include "companion/win32/ConsoleSessionCalls.h"

#include <userenv.h>
#include <wtsapi32.h>

namespace lullmark {

DWORD RealConsoleSessionCalls::initiateShutdownW(wchar_t* machineName, wchar_t* message,
                                                 DWORD gracePeriod, DWORD shutdownFlags,
                                                 DWORD reason) {
    return InitiateShutdownW(machineName, message, gracePeriod, shutdownFlags, reason);
}

DWORD RealConsoleSessionCalls::wtsGetActiveConsoleSessionId() {
    return WTSGetActiveConsoleSessionId();
}

// On success the token is the caller's to close.
BOOL RealConsoleSessionCalls::wtsQueryUserToken(ULONG sessionId, HANDLE* token) {
    return WTSQueryUserToken(sessionId, token);
}

// The block must be released through destroyEnvironmentBlock.
BOOL RealConsoleSessionCalls::createEnvironmentBlock(void** environment, HANDLE token,
                                                     BOOL inherit) {
    return CreateEnvironmentBlock(environment, token, inherit);
}

BOOL RealConsoleSessionCalls::destroyEnvironmentBlock(void* environment) {
    return DestroyEnvironmentBlock(environment);
}

BOOL RealConsoleSessionCalls::createProcessAsUserW(HANDLE token, const wchar_t* applicationName,
                                                   wchar_t* commandLine, DWORD creationFlags,
                                                   void* environment, STARTUPINFOW* startup,
                                                   PROCESS_INFORMATION* process) {
    // The fixed arguments mean default security, no inherited handles and, by the null directory,
    // this process's own current directory for the new one.
    return CreateProcessAsUserW(token, applicationName, commandLine, nullptr, nullptr, FALSE,
                                creationFlags, environment, nullptr, startup, process);
}

DWORD RealConsoleSessionCalls::waitForSingleObject(HANDLE handle, DWORD milliseconds) {
    return WaitForSingleObject(handle, milliseconds);
}

// A process still running yields STILL_ACTIVE (259), so the code means something only once the
// process has ended.
BOOL RealConsoleSessionCalls::getExitCodeProcess(HANDLE process, DWORD* exitCode) {
    return GetExitCodeProcess(process, exitCode);
}

} // namespace lullmark
