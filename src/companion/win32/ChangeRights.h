#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace lullmark {

// One entry of a file's or folder's access list, its trustee as a SID string ("S-1-5-32-544").
struct AccessEntry {
    bool allows;      // false for an entry that denies
    bool inheritOnly; // for what comes to lie inside only, not the object itself
    DWORD mask;
    std::string trustee;
};

// Who owns a file or folder and what its access list grants.
struct ObjectRights {
    std::string owner;
    bool hasList; // without one, everyone may do anything
    std::vector<AccessEntry> entries;
};

// True for the local system, the Administrators group and TrustedInstaller, by SID string.
bool isAdministratorTrustee(const std::string& sid);

// The first trustee other than the system, the administrators, TrustedInstaller and `installer`
// (an administrator, since only one may install a service) who may change, replace or delete
// what the rights guard, or give themselves the right to; nothing when there is none.
std::optional<std::string> otherChanger(const ObjectRights& rights, const std::string& installer);

// What a security descriptor says of its owner and access list; nothing when it does not say.
std::optional<ObjectRights> rightsOf(PSECURITY_DESCRIPTOR descriptor);
// The same of a file or folder.
std::optional<ObjectRights> readRights(const std::wstring& path);

// The SID string of the user this process runs as; empty when Windows does not say.
std::string processUser();

} // namespace lullmark
