/*
 * Finds out whether an account outside a short list of administrative ones could alter a file or
 * folder. readRights fetches the security descriptor, rightsOf copies its owner and access entries
 * into plain strings and masks, and otherChanger judges that copy without calling Windows.
 * processUser gives the current account in the same SID text form that otherChanger compares.
 */
#include "companion/win32/ChangeRights.h"

#include <aclapi.h>
#include <sddl.h>

#include <algorithm>
#include <array>
#include <memory>

namespace lullmark {
namespace {

// Rights by which a trustee could put other code in the program's place.
constexpr DWORD ChangingRights = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_DELETE_CHILD | DELETE |
                                 WRITE_DAC | WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL;

// The local system, the Administrators group and TrustedInstaller.
constexpr std::array<const char*, 3> AdministratorTrustees{
    "S-1-5-18", "S-1-5-32-544", "S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464"};

// An empty result stands for a SID that is missing or cannot be converted. The text is copied
// because the buffer Windows allocated must go back through LocalFree.
std::string sidText(PSID sid) {
    char* text = nullptr;
    if (sid == nullptr || !ConvertSidToStringSidA(sid, &text)) {
        return {};
    }
    std::string result(text);
    LocalFree(text);
    return result;
}

// The entry as the list holds it; entries of other kinds (callback or object entries) are read
// as granting everything to someone unknown, so that they never pass unseen.
AccessEntry entryOf(const ACE_HEADER* header) {
    const bool inheritOnly = (header->AceFlags & INHERIT_ONLY_ACE) != 0;
    if (header->AceType == ACCESS_ALLOWED_ACE_TYPE || header->AceType == ACCESS_DENIED_ACE_TYPE) {
        // Allowed and denied entries share one layout, so the allowed type serves to read both.
        const auto* ace = reinterpret_cast<const ACCESS_ALLOWED_ACE*>(header);
        return {header->AceType == ACCESS_ALLOWED_ACE_TYPE, inheritOnly, ace->Mask,
                sidText(const_cast<DWORD*>(&ace->SidStart))};
    }
    return {true, inheritOnly, GENERIC_ALL,
            "an access entry of kind " + std::to_string(header->AceType)};
}

} // namespace

bool isAdministratorTrustee(const std::string& sid) {
    return std::find(AdministratorTrustees.begin(), AdministratorTrustees.end(), sid) !=
           AdministratorTrustees.end();
}

// Judges the owner first, then a missing list, then the entries in order. Denying entries are
// skipped and never cancel a grant. With owner S-1-5-18 and an entry allowing S-1-5-32-545
// FILE_WRITE_DATA, the result is "S-1-5-32-545" unless that is the installer; with FILE_READ_DATA
// alone the entry would pass.
std::optional<std::string> otherChanger(const ObjectRights& rights, const std::string& installer) {
    const auto trusted = [&](const std::string& trustee) {
        return trustee == installer || isAdministratorTrustee(trustee);
    };
    // An owner may always rewrite the list.
    if (!trusted(rights.owner)) {
        return rights.owner.empty() ? "an unknown owner" : rights.owner;
    }
    if (!rights.hasList) {
        return "everyone";
    }
    for (const AccessEntry& entry : rights.entries) {
        if (entry.allows && !entry.inheritOnly && (entry.mask & ChangingRights) != 0 &&
            !trusted(entry.trustee)) {
            return entry.trustee;
        }
    }
    return std::nullopt;
}

std::optional<ObjectRights> rightsOf(PSECURITY_DESCRIPTOR descriptor) {
    PSID owner = nullptr;
    BOOL ownerDefaulted = FALSE;
    BOOL listPresent = FALSE;
    PACL list = nullptr;
    BOOL listDefaulted = FALSE;
    if (!GetSecurityDescriptorOwner(descriptor, &owner, &ownerDefaulted) ||
        !GetSecurityDescriptorDacl(descriptor, &listPresent, &list, &listDefaulted)) {
        return std::nullopt;
    }
    // An absent list and a null one both leave hasList false, which also keeps the loop off a null
    // pointer. A present list without entries grants nothing and leaves it true.
    ObjectRights rights{sidText(owner), listPresent && list != nullptr, {}};
    for (DWORD index = 0; rights.hasList && index < list->AceCount; ++index) {
        void* ace = nullptr;
        // A partial list could hide a grant, so one unreadable entry voids the whole result.
        if (!GetAce(list, index, &ace)) {
            return std::nullopt;
        }
        rights.entries.push_back(entryOf(static_cast<const ACE_HEADER*>(ace)));
    }
    return rights;
}

std::optional<ObjectRights> readRights(const std::wstring& path) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT,
                              OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, nullptr,
                              nullptr, nullptr, nullptr, &descriptor) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    // The owner and the list lie inside the descriptor, so it is freed only after rightsOf has
    // copied them.
    const std::unique_ptr<void, decltype(&LocalFree)> held(descriptor, &LocalFree);
    return rightsOf(descriptor);
}

std::string processUser() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return {};
    }
    // Has room for the TOKEN_USER and the longest SID behind it. The User.Sid pointer leads into
    // this buffer, so the text must be made while it lives.
    alignas(TOKEN_USER) std::array<unsigned char, SECURITY_MAX_SID_SIZE + sizeof(TOKEN_USER)>
        buffer{};
    DWORD length = 0;
    const bool told = GetTokenInformation(token, TokenUser, buffer.data(),
                                          static_cast<DWORD>(buffer.size()), &length);
    CloseHandle(token);
    return told ? sidText(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid) : std::string();
}

} // namespace lullmark
