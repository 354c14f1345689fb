/*
 * Answers two questions about the service without changing anything: whether it is installed, and
 * what would stop an install from this folder. Both ask Windows afresh at each call, so an answer
 * can change between calls.
 */
#include "companion/win32/Win32ServiceState.h"

#include "companion/win32/ServiceInstall.h"

#include <windows.h>

namespace lullmark {

Win32ServiceState::Win32ServiceState(std::string applicationFolder)
    : applicationFolder_(std::move(applicationFolder)) {}

std::optional<bool> Win32ServiceState::installed() {
    const SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT);
    if (manager == nullptr) {
        return std::nullopt;
    }
    const SC_HANDLE service = OpenServiceW(manager, ServiceName, SERVICE_QUERY_STATUS);
    // The error is taken before the handles are closed, since those calls may overwrite it.
    const DWORD error = service == nullptr ? GetLastError() : ERROR_SUCCESS;
    if (service != nullptr) {
        CloseServiceHandle(service);
    }
    CloseServiceHandle(manager);
    if (error == ERROR_SERVICE_DOES_NOT_EXIST) {
        return false;
    }
    // Any other error, such as access denied, leaves the answer unknown rather than "not
    // installed".
    return error == ERROR_SUCCESS ? std::optional<bool>(true) : std::nullopt;
}

std::optional<std::string> Win32ServiceState::whyNotInstallable() {
    // The first call only measures. The length is passed explicitly, so no terminating NUL is
    // counted and the folder can be appended to directly.
    const int size = MultiByteToWideChar(CP_ACP, 0, applicationFolder_.c_str(),
                                         static_cast<int>(applicationFolder_.size()), nullptr, 0);
    std::wstring folder(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_ACP, 0, applicationFolder_.c_str(),
                        static_cast<int>(applicationFolder_.size()), folder.data(), size);
    const std::wstring program = folder + L"\\lullmark-service.exe";
    if (GetFileAttributesW(program.c_str()) == INVALID_FILE_ATTRIBUTES) {
        return "lullmark-service.exe is not beside the program";
    }
    return whyNotAdministratorsOnly(program);
}

} // namespace lullmark
