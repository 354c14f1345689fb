/*
 * Stands in for Windows behind Win32PowerCalls, so that tests can compare the exact calls, their
 * order and their arguments while no machine is shut down or locked. Each call except getLastError
 * adds one line to a shared list, with handles turned into names by handleName. Two public
 * switches decide whether the token and the final request are granted.
 */
#pragma once

#include "platform/win32/Win32PowerCalls.h"

#include <string>
#include <vector>

namespace lullmark {

// The handles the recording calls hand out, named in what they record.
namespace fakehandle {
// Windows itself returns -1 as the pseudo handle of the current process.
inline const HANDLE Process = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-1));
inline const HANDLE Token = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(0x7C));
inline const HANDLE UserToken = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(0x80));
inline const HANDLE Child = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(0x84));
inline const HANDLE ChildThread = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(0x88));
} // namespace fakehandle

// Any value not handed out here reads as "null", not only a null handle.
inline std::string handleName(HANDLE handle) {
    using namespace fakehandle;
    return handle == Process       ? "process"
           : handle == Token       ? "token"
           : handle == UserToken   ? "user-token"
           : handle == Child       ? "child"
           : handle == ChildThread ? "child-thread"
                                   : "null";
}

// Records every Win32 call with its arguments, in the words of the Windows SDK, and answers
// as a machine that grants everything unless told to refuse.
class RecordingCalls : public Win32PowerCalls {
public:
    HANDLE getCurrentProcess() override {
        record("GetCurrentProcess");
        return fakehandle::Process;
    }
    BOOL openProcessToken(HANDLE process, DWORD access, HANDLE* token) override {
        record("OpenProcessToken " + handleName(process) + " access " + std::to_string(access));
        // A refusal leaves *token untouched, so later lines show whatever the caller had put
        // there.
        if (!grantsToken) {
            return FALSE;
        }
        *token = fakehandle::Token;
        return TRUE;
    }
    BOOL lookupPrivilegeValueA(const char* systemName, const char* privilegeName,
                               LUID* luid) override {
        // Both names must be non-null, as text is built from them; an empty system name is
        // recorded as "".
        record("LookupPrivilegeValueA \"" + std::string(systemName) + "\" \"" + privilegeName +
               "\"");
        *luid = ShutdownLuid;
        return TRUE;
    }
    BOOL adjustTokenPrivileges(HANDLE token, BOOL disableAll, TOKEN_PRIVILEGES* request,
                               DWORD previousLength, TOKEN_PRIVILEGES* previous,
                               DWORD* returnedLength) override {
        // Only the first entry is written out, but the count beside it would reveal more. The LUID
        // is written high part first, so {19, 0} reads 0:19.
        const auto& entry = request->Privileges[0];
        record("AdjustTokenPrivileges " + handleName(token) + " disableAll " +
               std::to_string(disableAll) + " count " + std::to_string(request->PrivilegeCount) +
               " luid " + std::to_string(entry.Luid.HighPart) + ":" +
               std::to_string(entry.Luid.LowPart) + " attributes " +
               std::to_string(entry.Attributes) + " length " + std::to_string(previousLength) +
               (previous && returnedLength ? " with previous-state buffer" : " without buffer"));
        return TRUE;
    }
    BOOL closeHandle(HANDLE handle) override {
        record("CloseHandle " + handleName(handle));
        return TRUE;
    }
    BOOL exitWindowsEx(UINT flags, DWORD reason) override {
        record("ExitWindowsEx " + std::to_string(flags) + " reason " + std::to_string(reason));
        return refusal == 0;
    }
    BOOL lockWorkStation() override {
        record("LockWorkStation");
        return refusal == 0;
    }
    // Not recorded, so asking for the error never changes the expected list.
    DWORD getLastError() override { return refusal; }

    std::vector<std::string> calls;
    bool grantsToken = true;
    // Any nonzero error makes exitWindowsEx and lockWorkStation fail and is what getLastError
    // returns; the privilege calls still succeed.
    DWORD refusal = 0;

    void record(std::string call) { calls.push_back(std::move(call)); }

private:
    static constexpr LUID ShutdownLuid{19, 0};
};

// The expected lines up to the exit request when the token is granted. The length 16 is the size
// of TOKEN_PRIVILEGES with one entry: 4 bytes of count, 8 of LUID and 4 of attributes.
inline const std::vector<std::string> EnablesThePrivilege{
    "GetCurrentProcess",
    "OpenProcessToken process access 40",
    "LookupPrivilegeValueA \"\" \"SeShutdownPrivilege\"",
    "AdjustTokenPrivileges token disableAll 0 count 1 luid 0:19 attributes 2 length 16 "
    "with previous-state buffer",
    "CloseHandle token",
};

} // namespace lullmark
