#pragma once

#include <windows.h>

namespace lullmark {

// The Win32 calls by which the service, in a session of its own with no desktop, acts for the
// user at the console, with Windows' own arguments and results, so that a test can see them all.
class ConsoleSessionCalls {
public:
    virtual ~ConsoleSessionCalls() = default;
    virtual DWORD initiateShutdownW(wchar_t* machineName, wchar_t* message, DWORD gracePeriod,
                                    DWORD shutdownFlags, DWORD reason) = 0;
    virtual DWORD wtsGetActiveConsoleSessionId() = 0;
    virtual BOOL wtsQueryUserToken(ULONG sessionId, HANDLE* token) = 0;
    virtual BOOL createEnvironmentBlock(void** environment, HANDLE token, BOOL inherit) = 0;
    virtual BOOL destroyEnvironmentBlock(void* environment) = 0;
    virtual BOOL createProcessAsUserW(HANDLE token, const wchar_t* applicationName,
                                      wchar_t* commandLine, DWORD creationFlags, void* environment,
                                      STARTUPINFOW* startup, PROCESS_INFORMATION* process) = 0;
    virtual DWORD waitForSingleObject(HANDLE handle, DWORD milliseconds) = 0;
    virtual BOOL getExitCodeProcess(HANDLE process, DWORD* exitCode) = 0;
};

// The calls themselves.
class RealConsoleSessionCalls : public ConsoleSessionCalls {
public:
    DWORD initiateShutdownW(wchar_t* machineName, wchar_t* message, DWORD gracePeriod,
                            DWORD shutdownFlags, DWORD reason) override;
    DWORD wtsGetActiveConsoleSessionId() override;
    BOOL wtsQueryUserToken(ULONG sessionId, HANDLE* token) override;
    BOOL createEnvironmentBlock(void** environment, HANDLE token, BOOL inherit) override;
    BOOL destroyEnvironmentBlock(void* environment) override;
    BOOL createProcessAsUserW(HANDLE token, const wchar_t* applicationName, wchar_t* commandLine,
                              DWORD creationFlags, void* environment, STARTUPINFOW* startup,
                              PROCESS_INFORMATION* process) override;
    DWORD waitForSingleObject(HANDLE handle, DWORD milliseconds) override;
    BOOL getExitCodeProcess(HANDLE process, DWORD* exitCode) override;
};

} // namespace lullmark
