#include "companion/win32/MachineFolders.h"
#include "companion/win32/ActingAsUsers.h"
#include "companion/win32/ChangeRights.h"

#include <sddl.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lullmark {
namespace {

const std::string Machine = "C:\\ProgramData\\Lullmark";
const std::string Schedule = Machine + "\\Schedule";
const std::string Lock = Machine + "\\lullmark-window.lock";
const std::string System = "S-1-5-18";
const std::string AUser = "S-1-5-21-1-2-3-1001";
const std::string Installer = "S-1-5-21-1-2-3-500";

constexpr DWORD Folder = FILE_ATTRIBUTE_DIRECTORY;
constexpr DWORD File = FILE_ATTRIBUTE_ARCHIVE;

// A volume as the calls see it, and every call made, in order, as one line each.
class RecordingFolderCalls : public FolderCalls {
public:
    // links stands last with a default of 1, so {File, AUser} is a file with one name and {File,
    // AUser, 2} one with two.
    struct Thing {
        DWORD attributes;
        std::string owner;
        DWORD links = 1;
    };
    std::map<std::string, Thing> volume;
    std::vector<std::string> calls;

    // Logged before the answer, so a refused creation shows in calls as well. As in Windows,
    // rights given for a folder that already exists have no effect on it.
    DWORD createFolder(const std::string& path, const std::string& rights) override {
        calls.push_back("createFolder " + path + " " + rights);
        if (volume.count(path)) {
            return ERROR_ALREADY_EXISTS;
        }
        volume[path] = {Folder, System};
        return 0;
    }
    HANDLE open(const std::string& path, DWORD access, DWORD& error) override {
        calls.push_back("open " + path + " " + std::to_string(access));
        if (!volume.count(path)) {
            error = ERROR_FILE_NOT_FOUND;
            return INVALID_HANDLE_VALUE;
        }
        error = 0;
        handles_.push_back(path);
        // A handle is the position in handles_ counted from 1: the first open gives 1, which
        // pathOf turns back into index 0. Thus no good handle is null, and since close does
        // nothing, numbers are not used twice.
        return reinterpret_cast<HANDLE>(handles_.size());
    }
    std::optional<OpenFileFacts> factsOf(HANDLE file) override {
        // at() throws for a path that has left the volume, so asking about a file after deleting
        // it fails the test.
        const Thing& thing = volume.at(pathOf(file));
        return OpenFileFacts{thing.attributes, thing.links, FILE_TYPE_DISK, 10};
    }
    std::optional<std::string> ownerOf(HANDLE file) override {
        return volume.at(pathOf(file)).owner;
    }
    DWORD setRights(HANDLE file, const std::string& rights) override {
        calls.push_back("setRights " + pathOf(file) + " " + rights);
        return 0;
    }
    DWORD deleteOnClose(HANDLE file) override {
        calls.push_back("delete " + pathOf(file));
        // Gone at once, not at close, so createFile on the same path succeeds right afterwards.
        volume.erase(pathOf(file));
        return 0;
    }
    DWORD createFile(const std::string& path) override {
        calls.push_back("createFile " + path);
        if (volume.count(path)) {
            return ERROR_FILE_EXISTS;
        }
        volume[path] = {File, System};
        return 0;
    }
    void close(HANDLE) override {}

    // Compares whole lines, so a call on "lullmark-service.log" is not taken for one on
    // "lullmark-service.log.old".
    bool called(const std::string& call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    bool calledStartingWith(const std::string& start) const {
        return std::any_of(calls.begin(), calls.end(),
                           [&](const std::string& call) { return call.rfind(start, 0) == 0; });
    }

private:
    const std::string& pathOf(HANDLE file) const {
        return handles_.at(reinterpret_cast<std::size_t>(file) - 1);
    }
    std::vector<std::string> handles_;
};

// Files as a user reaches them.
class UsersFiles : public FileStore {
public:
    std::map<std::string, std::string> files;

    bool readPieces(const std::string& path,
                    const std::function<void(std::string_view)>& take) override {
        if (!files.count(path)) {
            return false;
        }
        take(files.at(path));
        return true;
    }
    std::optional<std::uint64_t> sizeOf(const std::string& path) override {
        return files.count(path) ? std::optional<std::uint64_t>(files.at(path).size())
                                 : std::nullopt;
    }
    std::optional<std::string> replace(const std::string& path, const std::string& bytes) override {
        files[path] = bytes;
        return std::nullopt;
    }
    bool missing(const std::string& path) override { return !files.count(path); }
    std::unique_ptr<WritersTurn> takeWritersTurn(const std::string&, std::string&) override {
        return std::make_unique<WritersTurn>();
    }
    bool canWriteFolder(const std::string&) override { return true; }
    bool installedCopy(const std::string&) override { return true; }
    std::string userDataFolder() override { return Schedule; }
};

class MachineFoldersTest : public ::testing::Test {
protected:
    ServiceOutcome prepare() { return prepareMachineFolders(calls, asUsers, Machine, Installer); }

    RecordingFolderCalls calls;
    UsersFiles asUsers;
};

TEST_F(MachineFoldersTest, FreshFoldersAreMadeWithTheirRightsAndSetAgainByHandle) {
    const ServiceOutcome outcome = prepare();

    ASSERT_TRUE(outcome.done) << outcome.message;
    // The folder is opened with just the rights to read its owner and to set its rights.
    const std::string open = std::to_string(READ_CONTROL | WRITE_DAC);
    // The rights are set again after creation because createFolder gives them to a new folder but
    // not to one already there; the same steps then serve both. Machine comes first, since
    // Schedule lies in it.
    const std::vector<std::string> start{
        "createFolder " + Machine + " " + machineFolderRights(),
        "open " + Machine + " " + open,
        "setRights " + Machine + " " + machineFolderRights(),
        "createFolder " + Schedule + " " + scheduleFolderRights(),
        "open " + Schedule + " " + open,
        "setRights " + Schedule + " " + scheduleFolderRights(),
    };
    ASSERT_GE(calls.calls.size(), start.size());
    // The six opening calls and the last are fixed; what is looked up between them is left open.
    // The size check before keeps begin() + 6 inside the list.
    EXPECT_EQ(std::vector<std::string>(calls.calls.begin(), calls.calls.begin() + 6), start);
    EXPECT_EQ(calls.calls.back(), "createFile " + Lock);
    EXPECT_FALSE(calls.calledStartingWith("delete "));
}

// What a user may have put in the folders' place before the installer came: refused, named,
// and nothing set on it.
TEST_F(MachineFoldersTest, WhatAUserPutInAFoldersPlaceIsRefused) {
    const struct {
        const char* name;
        std::string path;
        RecordingFolderCalls::Thing thing;
        const char* said;
    } cases[] = {
        {"a junction",
         Machine,
         {Folder | FILE_ATTRIBUTE_REPARSE_POINT, System},
         " is a link (a reparse point), not a folder: remove it and install Lullmark again"},
        {"a user's folder",
         Machine,
         {Folder, AUser},
         " belongs to S-1-5-21-1-2-3-1001, not to the system or the administrators: remove it "
         "and install Lullmark again"},
        {"a file",
         Machine,
         {File, System},
         " is a file, not a folder: remove it and install Lullmark again"},
        {"a junction for Schedule",
         Schedule,
         {Folder | FILE_ATTRIBUTE_REPARSE_POINT, System},
         " is a link (a reparse point), not a folder"},
        {"a user's Schedule", Schedule, {Folder, AUser}, " belongs to S-1-5-21-1-2-3-1001"},
    };
    for (const auto& one : cases) {
        RecordingFolderCalls fresh;
        fresh.volume[one.path] = one.thing;
        // A sound parent is put there so that the refusal can come from Schedule alone.
        if (one.path == Schedule) {
            fresh.volume[Machine] = {Folder, System};
        }
        const ServiceOutcome outcome = prepareMachineFolders(fresh, asUsers, Machine, Installer);
        EXPECT_FALSE(outcome.done) << one.name;
        EXPECT_EQ(outcome.message.rfind(one.path + one.said, 0), 0u)
            << one.name << ": " << outcome.message;
        // For Machine this prefix also covers Schedule, whose path begins the same way. In the
        // Schedule cases rights may already have been set on Machine, so it is the refused path
        // that is looked for.
        EXPECT_FALSE(fresh.calledStartingWith("setRights " + one.path)) << one.name;
        EXPECT_FALSE(fresh.calledStartingWith("createFile")) << one.name;
    }
}

// The system, the administrators and the installer may own the folders already there, as an
// earlier version left them: taken, and their rights set anew through the handle.
TEST_F(MachineFoldersTest, FoldersOfTrustedOwnersAreTakenAndTheirRightsSetAnew) {
    for (const std::string& owner : {System, std::string("S-1-5-32-544"), Installer}) {
        RecordingFolderCalls earlier;
        earlier.volume[Machine] = {Folder, owner};
        earlier.volume[Schedule] = {Folder, owner};
        const ServiceOutcome outcome = prepareMachineFolders(earlier, asUsers, Machine, Installer);
        EXPECT_TRUE(outcome.done) << owner << ": " << outcome.message;
        // createFolder answers that the folder exists, so this call is what brings the new rights
        // to it.
        EXPECT_TRUE(earlier.called("setRights " + Machine + " " + machineFolderRights()));
        EXPECT_TRUE(earlier.called("setRights " + Schedule + " " + scheduleFolderRights()));
    }
}

// The earlier layout: schedule and record in the folder itself, where every user could change
// them, and a log a user replaced. The schedule and record move into Schedule byte for byte
// (with a user's rights) and leave; a planted second name is removed unread; the user's log goes
// and the lock is made anew.
TEST_F(MachineFoldersTest, TheEarlierLayoutMovesIntoScheduleAndWhatUsersLeftGoes) {
    const std::string schedule = "10:30 PM-Reboot-Repeat YES-Every Day\r\n\r\n";
    calls.volume[Machine] = {Folder, System};
    calls.volume[Machine + "\\rebootdata.qv"] = {File, AUser};
    // The 2 is the number of names: such a file may also lie somewhere else under its other name,
    // so its bytes are not copied.
    calls.volume[Machine + "\\lullmark-served"] = {File, AUser, 2};
    calls.volume[Machine + "\\lullmark-service.log"] = {File, AUser};
    // Owned by the system, unlike the current log, so it must stay.
    calls.volume[Machine + "\\lullmark-service.log.old"] = {File, System};
    calls.volume[Lock] = {File, AUser};
    asUsers.files[Machine + "\\rebootdata.qv"] = schedule;
    asUsers.files[Machine + "\\lullmark-served"] = "2026-12-18 01:00 +0000\r\n";

    const ServiceOutcome outcome = prepare();

    ASSERT_TRUE(outcome.done) << outcome.message;
    EXPECT_EQ(asUsers.files[Schedule + "\\rebootdata.qv"], schedule);
    EXPECT_EQ(asUsers.files.count(Schedule + "\\lullmark-served"), 0u)
        << "a second name is not read";
    for (const char* gone : {"\\rebootdata.qv", "\\lullmark-served", "\\lullmark-service.log",
                             "\\lullmark-window.lock"}) {
        EXPECT_TRUE(calls.called("delete " + Machine + gone)) << gone;
    }
    EXPECT_FALSE(calls.called("delete " + Machine + "\\lullmark-service.log.old"));
    // The user's lock was deleted first; otherwise createFile would have answered
    // ERROR_FILE_EXISTS and the user would still own it.
    EXPECT_TRUE(calls.called("createFile " + Lock));
    EXPECT_NE(outcome.message.find("moved " + Machine + "\\rebootdata.qv to " + Schedule),
              std::string::npos)
        << outcome.message;
    EXPECT_NE(
        outcome.message.find("removed " + Machine + "\\lullmark-served, not moved: it has 2 names"),
        std::string::npos)
        << outcome.message;
}

// A schedule already in Schedule is the newer one: the earlier copy goes without replacing it.
TEST_F(MachineFoldersTest, AScheduleAlreadyInScheduleIsKept) {
    calls.volume[Machine] = {Folder, System};
    calls.volume[Machine + "\\rebootdata.qv"] = {File, AUser};
    asUsers.files[Machine + "\\rebootdata.qv"] = "old\r\n";
    // Different bytes in the two places show which copy survives; a move would leave "old" here.
    asUsers.files[Schedule + "\\rebootdata.qv"] = "new\r\n";

    ASSERT_TRUE(prepare().done);
    EXPECT_EQ(asUsers.files[Schedule + "\\rebootdata.qv"], "new\r\n");
    EXPECT_TRUE(calls.called("delete " + Machine + "\\rebootdata.qv"));
}

std::optional<ObjectRights> rightsOfText(const std::string& text) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorA(text.c_str(), SDDL_REVISION_1,
                                                              &descriptor, nullptr)) {
        return std::nullopt;
    }
    const std::unique_ptr<void, decltype(&LocalFree)> held(descriptor, &LocalFree);
    return rightsOf(descriptor);
}

// What a trustee may do to the folder itself, and to the files that come to lie in it.
struct Granted {
    DWORD folder = 0;
    DWORD files = 0;
};
// Adds up the masks of the allowing entries for one SID. Inherit-only entries do not act on the
// folder, so they count for the files; an entry that acts on the folder counts there alone, even
// if it is inherited too. Denying entries are passed over.
Granted grantedTo(const ObjectRights& rights, const std::string& sid) {
    Granted granted;
    for (const AccessEntry& entry : rights.entries) {
        if (entry.trustee == sid && entry.allows) {
            (entry.inheritOnly ? granted.files : granted.folder) |= entry.mask;
        }
    }
    return granted;
}

TEST(MachineFolderRightsTest, UsersReadTheMachinesFolderAndChangeOnlyFilesInSchedule) {
    // Made by the system, the folders are the system's.
    const auto machine = rightsOfText("O:SY" + machineFolderRights());
    const auto schedule = rightsOfText("O:SY" + scheduleFolderRights());
    ASSERT_TRUE(machine && schedule);
    // Rights that change a file or folder or open the way to it. The generic ones are listed too,
    // as a text may hold them unmapped.
    constexpr DWORD Changing = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_WRITE_EA |
                               FILE_WRITE_ATTRIBUTES | FILE_DELETE_CHILD | DELETE | WRITE_DAC |
                               WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL;
    EXPECT_EQ(grantedTo(*machine, UsersSid).folder & Changing, 0u);
    EXPECT_EQ(otherChanger(*machine, Installer), std::string(ServiceSid))
        << "only the service's SID besides the system and the administrators";

    for (const std::string& sid : {std::string(UsersSid), std::string(ServiceSid)}) {
        const Granted granted = grantedTo(*schedule, sid);
        // Compared with the full pair, so both bits must be there. FILE_ADD_FILE is the same bit,
        // 2, as FILE_WRITE_DATA, and FILE_LIST_DIRECTORY the same, 1, as FILE_READ_DATA; whether
        // the entry acts on a folder or a file decides the meaning.
        EXPECT_EQ(granted.folder & (FILE_ADD_FILE | FILE_LIST_DIRECTORY),
                  FILE_ADD_FILE | FILE_LIST_DIRECTORY)
            << sid;
        // Here a single bit is too much. FILE_DELETE_CHILD would let a trustee delete files
        // without having DELETE on them.
        EXPECT_EQ(granted.folder & (FILE_ADD_SUBDIRECTORY | DELETE | FILE_DELETE_CHILD | WRITE_DAC |
                                    WRITE_OWNER | FILE_WRITE_ATTRIBUTES),
                  0u)
            << sid << ": neither folders nor the folder's own deletion, rename or rights";
        // As the folder gives no FILE_DELETE_CHILD, removing or renaming a file rests on DELETE in
        // the file's own rights.
        EXPECT_EQ(granted.files & (FILE_WRITE_DATA | DELETE), FILE_WRITE_DATA | DELETE) << sid;
    }
}

} // namespace
} // namespace lullmark
