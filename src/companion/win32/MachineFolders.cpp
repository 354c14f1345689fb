#include "companion/win32/MachineFolders.h"

#include "companion/win32/ActingAsUsers.h"
#include "companion/win32/ChangeRights.h"
#include "companion/win32/Win32WindowLock.h"
#include "platform/win32/WindowsError.h"

#include <array>
#include <optional>

namespace lullmark {
namespace {

// FILE_GENERIC_READ | FILE_GENERIC_EXECUTE: read and list.
constexpr const char* ReadAndList = "0x1200a9";
// FILE_GENERIC_READ | FILE_GENERIC_WRITE | FILE_GENERIC_EXECUTE | DELETE: change and delete.
constexpr const char* Modify = "0x1301bf";
// On the Schedule folder itself: list, read, and add files, but no folders.
constexpr const char* ListAndAddFiles = "0x1200ab";

constexpr std::array<const char*, 2> EarlierFiles{"rebootdata.qv", "lullmark-served"};
constexpr std::array<const char*, 2> ServiceLogs{"lullmark-service.log",
                                                 "lullmark-service.log.old"};

constexpr const char* RemoveAndInstallAgain = ": remove it and install Lullmark again";

std::string ace(const char* flags, const char* rights, const std::string& sid) {
    return std::string("(A;") + flags + ";" + rights + ";;;" + sid + ")";
}

// The folder handle, closed on every way out.
class Opened {
public:
    Opened(FolderCalls& calls, const std::string& path, DWORD access)
        : calls_(calls)
        , handle_(calls.open(path, access, error_)) {}
    ~Opened() {
        if (isOpen()) {
            calls_.close(handle_);
        }
    }
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;

    bool isOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }
    DWORD error() const { return error_; }

private:
    FolderCalls& calls_;
    DWORD error_ = 0;
    HANDLE handle_;
};

bool trustedOwner(const std::optional<std::string>& owner, const std::string& installer) {
    return owner && (*owner == installer || isAdministratorTrustee(*owner));
}

// Makes the folder with its rights, or takes the one there when it is a real folder of a trusted
// owner; either way its rights are set again through the handle. The reason when refused.
std::optional<std::string> makeOrTake(FolderCalls& calls, const std::string& folder,
                                      const std::string& rights, const std::string& installer) {
    const DWORD made = calls.createFolder(folder, rights);
    if (made != 0 && made != ERROR_ALREADY_EXISTS) {
        return "cannot create the folder " + folder + " (" + windowsErrorText(made) + ")";
    }
    const Opened opened(calls, folder, READ_CONTROL | WRITE_DAC);
    if (!opened.isOpen()) {
        return "cannot open the folder " + folder + " (" + windowsErrorText(opened.error()) + ")";
    }
    const auto facts = calls.factsOf(opened.get());
    if (!facts) {
        return "cannot tell what " + folder + " is";
    }
    if ((facts->attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        return folder + " is a link (a reparse point), not a folder" + RemoveAndInstallAgain;
    }
    if ((facts->attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return folder + " is a file, not a folder" + RemoveAndInstallAgain;
    }
    const auto owner = calls.ownerOf(opened.get());
    if (!trustedOwner(owner, installer)) {
        return folder + " belongs to " + owner.value_or("an unknown owner") +
               ", not to the system or the administrators" + RemoveAndInstallAgain;
    }
    if (const DWORD set = calls.setRights(opened.get(), rights)) {
        return "cannot set who may change " + folder + " (" + windowsErrorText(set) + ")";
    }
    return std::nullopt;
}

// The earlier version kept the schedule and the record where every user could change them:
// each moves into Schedule unless one is there already, then the old name goes. What is not a
// plain file of its own is not read, only removed. The reason when a move fails.
std::optional<std::string> moveEarlierFiles(FolderCalls& calls, FileStore& asUsers,
                                            const std::string& machine, const std::string& schedule,
                                            std::string& told) {
    for (const char* name : EarlierFiles) {
        const std::string old = machine + "\\" + name;
        const std::string now = schedule + "\\" + name;
        const Opened opened(calls, old, DELETE | FILE_READ_ATTRIBUTES);
        if (!opened.isOpen()) {
            if (opened.error() == ERROR_FILE_NOT_FOUND) {
                continue;
            }
            return "cannot open " + old + " (" + windowsErrorText(opened.error()) + ")";
        }
        const auto facts = calls.factsOf(opened.get());
        const auto why = facts ? whyNotRegular(*facts) : "Windows does not say what it is";
        if (!why && !asUsers.sizeOf(now)) {
            const auto bytes = asUsers.readAll(old);
            if (!bytes) {
                return "cannot read " + old;
            }
            if (const auto failure = asUsers.replace(now, *bytes)) {
                return "cannot move " + old + " to " + now + " (" + *failure + ")";
            }
            told += "; moved " + old + " to " + now;
        } else if (why) {
            told += "; removed " + old + ", not moved: " + *why;
        }
        if (const DWORD removed = calls.deleteOnClose(opened.get())) {
            return "cannot remove " + old + " (" + windowsErrorText(removed) + ")";
        }
    }
    return std::nullopt;
}

// The service's log and the lock are the system's: one that is not a plain file of a trusted
// owner was left by someone else while users could change the folder, and goes. Then the lock
// file is made, so that windows, which may only read here, can take it.
std::optional<std::string> renewServiceFiles(FolderCalls& calls, const std::string& machine,
                                             const std::string& installer) {
    const std::string lock = machine + "\\" + std::string(WindowLockName);
    std::array<std::string, 3> names{lock, machine + "\\" + ServiceLogs[0],
                                     machine + "\\" + ServiceLogs[1]};
    for (const std::string& path : names) {
        const Opened opened(calls, path, DELETE | READ_CONTROL | FILE_READ_ATTRIBUTES);
        if (!opened.isOpen()) {
            continue;
        }
        const auto facts = calls.factsOf(opened.get());
        if (facts && !whyNotRegular(*facts) &&
            trustedOwner(calls.ownerOf(opened.get()), installer)) {
            continue;
        }
        if (const DWORD removed = calls.deleteOnClose(opened.get())) {
            return "cannot remove " + path + " (" + windowsErrorText(removed) + ")";
        }
    }
    const DWORD made = calls.createFile(lock);
    if (made != 0 && made != ERROR_FILE_EXISTS) {
        return "cannot create the lock file " + lock + " (" + windowsErrorText(made) + ")";
    }
    return std::nullopt;
}

} // namespace

std::string machineFolderRights() {
    return "D:P" + ace("OICI", "FA", "SY") + ace("OICI", "FA", "BA") +
           ace("OICI", Modify, ServiceSid) + ace("OICI", ReadAndList, "BU");
}

std::string scheduleFolderRights() {
    std::string rights = "D:P" + ace("OICI", "FA", "SY") + ace("OICI", "FA", "BA");
    for (const std::string& sid : {std::string("BU"), std::string(ServiceSid)}) {
        rights += ace("", ListAndAddFiles, sid) + ace("OIIO", Modify, sid);
    }
    return rights;
}

ServiceOutcome prepareMachineFolders(FolderCalls& calls, FileStore& asUsers,
                                     const std::string& machine, const std::string& installer) {
    const std::string schedule = machine + "\\Schedule";
    std::string told;
    std::optional<std::string> failure =
        makeOrTake(calls, machine, machineFolderRights(), installer);
    if (!failure) {
        failure = makeOrTake(calls, schedule, scheduleFolderRights(), installer);
    }
    if (!failure) {
        failure = moveEarlierFiles(calls, asUsers, machine, schedule, told);
    }
    if (!failure) {
        failure = renewServiceFiles(calls, machine, installer);
    }
    if (failure) {
        return {false, *failure};
    }
    return {true, machine + " is the system's and every user may change what " + schedule +
                      " holds" + told};
}

} // namespace lullmark
