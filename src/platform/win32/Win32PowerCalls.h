#pragma once

#include <windows.h>

namespace lullmark {

// The Win32 calls behind the power requests, one method for each, with Windows' own arguments
// and results, so that a test can see every call the backend makes.
class Win32PowerCalls {
public:
    virtual ~Win32PowerCalls() = default;
    virtual HANDLE getCurrentProcess() = 0;
    virtual BOOL openProcessToken(HANDLE process, DWORD access, HANDLE* token) = 0;
    virtual BOOL lookupPrivilegeValueA(const char* systemName, const char* privilegeName,
                                       LUID* luid) = 0;
    virtual BOOL adjustTokenPrivileges(HANDLE token, BOOL disableAll, TOKEN_PRIVILEGES* request,
                                       DWORD previousLength, TOKEN_PRIVILEGES* previous,
                                       DWORD* returnedLength) = 0;
    virtual BOOL closeHandle(HANDLE handle) = 0;
    virtual BOOL exitWindowsEx(UINT flags, DWORD reason) = 0;
    virtual BOOL lockWorkStation() = 0;
    virtual DWORD getLastError() = 0;
};

// The calls themselves.
class RealWin32PowerCalls : public Win32PowerCalls {
public:
    HANDLE getCurrentProcess() override;
    BOOL openProcessToken(HANDLE process, DWORD access, HANDLE* token) override;
    BOOL lookupPrivilegeValueA(const char* systemName, const char* privilegeName,
                               LUID* luid) override;
    BOOL adjustTokenPrivileges(HANDLE token, BOOL disableAll, TOKEN_PRIVILEGES* request,
                               DWORD previousLength, TOKEN_PRIVILEGES* previous,
                               DWORD* returnedLength) override;
    BOOL closeHandle(HANDLE handle) override;
    BOOL exitWindowsEx(UINT flags, DWORD reason) override;
    BOOL lockWorkStation() override;
    DWORD getLastError() override;
};

} // namespace lullmark
