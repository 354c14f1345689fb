/*
 * Checks the decision on who, apart from the installing account and the system's own
 * administrators, may change a program, judged by the owner and access list of a file or folder.
 * The table cases start as security descriptor text, which Windows converts, rightsOf reduces to
 * owner and rights, and otherChanger judges. The last test reads a real folder in place of such
 * text.
 */
#include "companion/win32/ChangeRights.h"

#include <sddl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace lullmark {
namespace {

const std::string TrustedInstaller =
    "S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464";
// Appears in none of the descriptors below, so the cases that pass it get no exemption from an
// entry of the installer's own.
const std::string Installer = "S-1-5-21-1-2-3-500";

// Program Files on a standard Windows: TrustedInstaller owns it, the system and the
// administrators may change it, users and app packages read and run what it holds, and what
// comes to lie in it is the creator's.
const std::wstring ProgramFilesList =
    L"D:PAI(A;;FA;;;" + std::wstring(TrustedInstaller.begin(), TrustedInstaller.end()) +
    L")(A;;0x1301bf;;;SY)(A;OICIIO;GA;;;SY)(A;;0x1301bf;;;BA)(A;OICIIO;GA;;;BA)"
    L"(A;;0x1200a9;;;BU)(A;OICIIO;GXGR;;;BU)(A;OICIIO;GA;;;CO)(A;;0x1200a9;;;AC)"
    L"(A;OICIIO;GXGR;;;AC)";
// Kept apart from the list so that a case can append one more entry to the list and show what that
// entry alone changes.
const std::wstring ProgramFilesOwner =
    L"O:" + std::wstring(TrustedInstaller.begin(), TrustedInstaller.end());

std::optional<ObjectRights> rightsOfText(const std::wstring& descriptorText) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(
            descriptorText.c_str(), SDDL_REVISION_1, &descriptor, nullptr)) {
        ADD_FAILURE() << "not a descriptor";
        return std::nullopt;
    }
    // The conversion allocates the descriptor, and its caller has to release it with LocalFree.
    // The holder does so only after rightsOf has read it.
    const std::unique_ptr<void, decltype(&LocalFree)> held(descriptor, &LocalFree);
    return rightsOf(descriptor);
}

struct RightsCase {
    const char* name;
    std::wstring descriptor;
    std::string installer;
    // The SID of an account that may make changes, "everyone" where the object has no access list,
    // or nullopt when nobody else may.
    std::optional<std::string> otherChanger;
};

class ChangeRightsTable : public ::testing::TestWithParam<RightsCase> {};

TEST_P(ChangeRightsTable, NameWhoElseMayChangeTheProgram) {
    const auto rights = rightsOfText(GetParam().descriptor);
    ASSERT_TRUE(rights);
    EXPECT_EQ(otherChanger(*rights, GetParam().installer), GetParam().otherChanger);
}

// UsersMayModify adds one entry to the ProgramFiles case, and the answer turns from nullopt to
// S-1-5-32-545, the Users group that the text calls BU. One right is enough: adding folders, or
// rewriting the list, where the first WD is the right and the second means Everyone. Ownership
// counts even without an entry, as an owner can change the list. An object without a list is open
// to everybody. The two Wine cases share one descriptor and differ only in who installs.
INSTANTIATE_TEST_SUITE_P(
    Table, ChangeRightsTable,
    ::testing::Values(
        RightsCase{"ProgramFiles", ProgramFilesOwner + ProgramFilesList, Installer, std::nullopt},
        RightsCase{"ProgramFolderAnMsiMade",
                   L"O:BAD:AI(A;ID;FA;;;S-1-5-80-956008885-3418522649-1831038044-1853292631-"
                   L"2271478464)(A;ID;0x1301bf;;;SY)(A;ID;0x1301bf;;;BA)(A;ID;0x1200a9;;;BU)",
                   Installer, std::nullopt},
        RightsCase{"UsersMayModify",
                   ProgramFilesOwner + ProgramFilesList + L"(A;OICI;0x1301bf;;;BU)", Installer,
                   "S-1-5-32-545"},
        RightsCase{"SignedInUsersMayAddFolders", L"O:SYD:(A;;FA;;;BA)(A;;0x4;;;AU)", Installer,
                   "S-1-5-11"},
        RightsCase{"EveryoneMayRewriteTheList", L"O:SYD:(A;;FA;;;SY)(A;;WD;;;WD)", Installer,
                   "S-1-1-0"},
        RightsCase{"OwnedByAnOrdinaryUser", L"O:S-1-5-21-1-2-3-1001D:(A;;FA;;;BA)", Installer,
                   "S-1-5-21-1-2-3-1001"},
        RightsCase{"NoListAtAll", L"O:BA", Installer, "everyone"},
        RightsCase{"DeniedIsNotGranted", L"O:BAD:(D;;FA;;;BU)(A;;FA;;;BA)", Installer,
                   std::nullopt},
        // Only for what is made inside later: the program file itself shows it if it has it.
        RightsCase{"InheritOnlyIsNotTheFolders", L"O:BAD:(A;;FA;;;BA)(A;OICIIO;GA;;;BU)", Installer,
                   std::nullopt},
        // Wine's list for every file: its one user, who is the administrator who installs.
        RightsCase{"WinesListForItsUser",
                   L"O:S-1-5-21-0-0-0-1000D:(A;OICI;FA;;;SY)(A;OICI;FA;;;S-1-5-21-0-0-0-1000)"
                   L"(A;OICI;0x1200a9;;;WD)",
                   "S-1-5-21-0-0-0-1000", std::nullopt},
        RightsCase{"WinesListForAnotherUser",
                   L"O:S-1-5-21-0-0-0-1000D:(A;OICI;FA;;;SY)(A;OICI;FA;;;S-1-5-21-0-0-0-1000)"
                   L"(A;OICI;0x1200a9;;;WD)",
                   Installer, "S-1-5-21-0-0-0-1000"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChangeRightsTest, AFolderOfThisUserIsReadWithItsOwnerAndList) {
    wchar_t folder[MAX_PATH];
    ASSERT_NE(GetTempPathW(MAX_PATH, folder), 0u);
    const auto rights = readRights(folder);
    ASSERT_TRUE(rights);
    // Only the start of the SID is compared, since the rest depends on the machine and the
    // account.
    EXPECT_EQ(rights->owner.rfind("S-1-", 0), 0u) << rights->owner;
    EXPECT_TRUE(rights->hasList);
    EXPECT_FALSE(processUser().empty());
    // A folder that does not exist gives no rights at all, which keeps it apart from one that was
    // read and has no list.
    EXPECT_FALSE(readRights(L"C:\\no such folder\\anywhere"));
}

} // namespace
} // namespace lullmark
