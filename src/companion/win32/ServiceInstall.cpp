/*
 * Installs, replaces and removes the Windows service, reporting each outcome as a success flag
 * with a sentence for the user. Installation first checks where the program lies and who may
 * change it, and only then opens the service manager. It stops and reconfigures an existing
 * service or creates a new one, restricts its writes, registers the event source and waits until
 * the service runs. Removal stops the service before deleting it. Both wait by polling the
 * service's state up to a time limit.
 */
#include "companion/win32/ServiceInstall.h"

#include "companion/win32/ChangeRights.h"
#include "companion/win32/EventLog.h"

#include "platform/win32/WindowsError.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

namespace lullmark {
namespace {

// Applies to each wait by itself: replacing a service may take up to about 90 seconds, 30 each to
// stop, to have the start accepted and to reach running.
constexpr auto SettleTime = std::chrono::seconds(30);

struct ServiceHandleCloser {
    void operator()(SC_HANDLE handle) const { CloseServiceHandle(handle); }
};
using ServiceHandle = std::unique_ptr<std::remove_pointer_t<SC_HANDLE>, ServiceHandleCloser>;

std::string lastError() {
    return windowsErrorText(GetLastError());
}

// Waits while the service is on its way to `state`; true once it is there.
bool settlesIn(SC_HANDLE service, DWORD state) {
    const auto end = std::chrono::steady_clock::now() + SettleTime;
    SERVICE_STATUS status{};
    while (QueryServiceStatus(service, &status) && status.dwCurrentState != state &&
           std::chrono::steady_clock::now() < end) {
        // An accepted start moves the service out of the stopped state, so finding it stopped here
        // means that it has already ended, and waiting longer is pointless.
        if (status.dwCurrentState == SERVICE_STOPPED && state == SERVICE_RUNNING) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    return status.dwCurrentState == state;
}

bool stop(SC_HANDLE service) {
    SERVICE_STATUS status{};
    if (!QueryServiceStatus(service, &status)) {
        return false;
    }
    if (status.dwCurrentState == SERVICE_STOPPED) {
        return true;
    }
    // The result is ignored because the state decides: a service that is already stopping may
    // refuse the control and still reach stopped in time.
    ControlService(service, SERVICE_CONTROL_STOP, &status);
    return settlesIn(service, SERVICE_STOPPED);
}

// The service manager may still be starting up, as right after a boot.
bool startService(SC_HANDLE service) {
    const auto end = std::chrono::steady_clock::now() + SettleTime;
    while (!StartServiceW(service, 0, nullptr)) {
        // Only a locked database is worth another try, four times a second; other errors end the
        // attempt at once.
        if (GetLastError() != ERROR_SERVICE_DATABASE_LOCKED ||
            std::chrono::steady_clock::now() >= end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    return true;
}

// Takes its reason from the thread's last error, so another Windows call made after the failing
// one can replace that reason.
ServiceOutcome failed(const std::string& what) {
    return {false, what + " (" + lastError() + ")"};
}

constexpr const char* NoManager = "cannot reach the service manager; run this as an administrator";

std::wstring knownFolder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    std::wstring folder;
    if (SHGetKnownFolderPath(id, 0, nullptr, &path) == S_OK) {
        folder = path;
    }
    // The pointer is to be freed whether or not the call succeeded, and freeing null does nothing.
    // On failure the folder stays empty, which isInside takes as containing nothing.
    CoTaskMemFree(path);
    return folder;
}

bool isInside(const std::wstring& path, const std::wstring& folder) {
    // The separator check keeps apart folders that merely begin alike. "C:\Program Files" has 16
    // characters: "C:\Program Files\Lullmark" has a backslash at index 16 and is inside, while
    // "C:\Program Files (x86)" has a space there and is not. Case is ignored, and the folder
    // itself does not count as inside.
    return !folder.empty() && path.size() > folder.size() && path[folder.size()] == L'\\' &&
           CompareStringOrdinal(path.c_str(), static_cast<int>(folder.size()), folder.c_str(),
                                static_cast<int>(folder.size()), TRUE) == CSTR_EQUAL;
}

std::string ansi(const std::wstring& text) {
    // The first call only measures. Lengths are passed explicitly, so no terminator is counted,
    // and an empty text gives size 0 and an empty result.
    const int size = WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string converted(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), converted.data(),
                        size, nullptr, nullptr);
    return converted;
}

std::wstring fullPath(const std::wstring& path) {
    std::wstring full(MAX_PATH, L'\0');
    const DWORD length =
        GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    // On success the length excludes the terminator. If the buffer is too small it is the size
    // needed: a path of 300 characters gives 301, which is not below 260, so the result is empty,
    // as it is on failure. An empty path lies in no program folder and is refused.
    full.resize(length < full.size() ? length : 0);
    return full;
}

constexpr const char* AdministratorsFolderNeeded =
    "the service runs with the system's rights, so its program must lie in a folder only "
    "administrators can change: install Lullmark under Program Files and run installs.bat from "
    "there";

} // namespace

// The service runs as the system: were its program in a folder that an ordinary user can change,
// that user could run anything as the system by replacing it. The program folders of a standard
// Windows are changed only by administrators; the program and its folder must say so too.
std::optional<std::string> whyNotAdministratorsOnly(const std::wstring& program) {
    // Made absolute first, so that ".." parts are resolved before the path is compared with the
    // program folders.
    const std::wstring full = fullPath(program);
    if (!isInside(full, knownFolder(FOLDERID_ProgramFiles)) &&
        !isInside(full, knownFolder(FOLDERID_ProgramFilesX86))) {
        return AdministratorsFolderNeeded;
    }
    const std::string installer = processUser();
    // The folder is checked as well as the program, since whoever can change the folder could swap
    // the file. A backslash is sure to be found, because isInside required one.
    for (const std::wstring& path : {full.substr(0, full.find_last_of(L'\\')), full}) {
        const std::optional<ObjectRights> rights = readRights(path);
        if (!rights) {
            return "cannot tell who may change " + ansi(path);
        }
        if (const auto other = otherChanger(*rights, installer)) {
            return std::string(AdministratorsFolderNeeded) + "; " + ansi(path) +
                   " may also be changed by " + *other;
        }
    }
    return std::nullopt;
}

std::optional<std::string> restrictWrites(const std::function<bool(DWORD, void*)>& change) {
    // With a restricted SID the process can write only where the access list also admits the
    // service's SID or another of its restricting SIDs, which is why the machine's folders name
    // that SID.
    SERVICE_SID_INFO sid{SERVICE_SID_TYPE_RESTRICTED};
    if (!change(SERVICE_CONFIG_SERVICE_SID_INFO, &sid)) {
        return "Windows did not restrict what it may write (" + lastError() + ")";
    }
    return std::nullopt;
}

ServiceOutcome installService(const std::wstring& program, StartType start) {
    if (const auto why = whyNotAdministratorsOnly(program)) {
        return {false, *why};
    }
    const ServiceHandle manager(
        OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT | SC_MANAGER_CREATE_SERVICE));
    if (!manager) {
        return failed(NoManager);
    }
    // Quoted, so that a folder with spaces cannot be read as a shorter program's path.
    const std::wstring command = L"\"" + program + L"\"";
    // The type matters from the next boot on; the service is started below in either case.
    const DWORD startType =
        start == StartType::Automatic ? SERVICE_AUTO_START : SERVICE_DEMAND_START;
    ServiceHandle service(OpenServiceW(manager.get(), ServiceName, SERVICE_ALL_ACCESS));
    if (service) {
        // Installed before, perhaps from another folder: this copy replaces it.
        if (!stop(service.get()) ||
            !ChangeServiceConfigW(service.get(), SERVICE_WIN32_OWN_PROCESS, startType,
                                  SERVICE_ERROR_NORMAL, command.c_str(), nullptr, nullptr, nullptr,
                                  nullptr, nullptr, ServiceName)) {
            return failed("cannot change the installed service");
        }
    } else {
        // No account is named, so the service runs as LocalSystem.
        service.reset(CreateServiceW(manager.get(), ServiceName, ServiceName, SERVICE_ALL_ACCESS,
                                     SERVICE_WIN32_OWN_PROCESS, startType, SERVICE_ERROR_NORMAL,
                                     command.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr));
        if (!service) {
            return failed("cannot create the service");
        }
    }
    wchar_t description[] = L"Carries out the Lullmark schedule while no Lullmark window runs.";
    SERVICE_DESCRIPTIONW describe{description};
    ChangeServiceConfig2W(service.get(), SERVICE_CONFIG_DESCRIPTION, &describe);
    // Holds a reason only when the restriction failed; the installation goes on and the final
    // message carries it. Done before the start, as a running process keeps the token it was
    // given.
    const auto unrestricted = restrictWrites([&service](DWORD level, void* info) {
        return ChangeServiceConfig2W(service.get(), level, info) != 0;
    });
    // Without it the event log still shows each line, under a note that its text is unknown.
    registerEventSource(program);
    // An accepted start does not yet mean a running service, hence the second wait. On failure the
    // service stays installed.
    if (!startService(service.get()) || !settlesIn(service.get(), SERVICE_RUNNING)) {
        return failed("the service was installed but does not run; see lullmark-service.log in "
                      "the Lullmark data folder");
    }
    return {true, "the service Lullmark is installed and running" +
                      (unrestricted ? "; " + *unrestricted : std::string())};
}

ServiceOutcome removeService() {
    const ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT));
    if (!manager) {
        return failed(NoManager);
    }
    const ServiceHandle service(
        OpenServiceW(manager.get(), ServiceName, SERVICE_STOP | SERVICE_QUERY_STATUS | DELETE));
    if (!service) {
        if (GetLastError() == ERROR_SERVICE_DOES_NOT_EXIST) {
            // Removing twice succeeds, and an event source left behind is still cleared away.
            unregisterEventSource();
            return {true, "no service Lullmark is installed: nothing to remove"};
        }
        return failed("cannot open the service");
    }
    if (!stop(service.get())) {
        return failed("the service does not stop");
    }
    // A service already marked for deletion counts as removed: Windows drops it once it has
    // stopped and the last handle to it is closed.
    if (!DeleteService(service.get()) && GetLastError() != ERROR_SERVICE_MARKED_FOR_DELETE) {
        return failed("cannot delete the service");
    }
    unregisterEventSource();
    return {true, "the service Lullmark is removed"};
}

} // namespace lullmark
