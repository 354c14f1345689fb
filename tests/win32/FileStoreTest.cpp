#include "platform/DataLocation.h"
#include "platform/win32/Win32FileStore.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace lullmark {
namespace {

class Win32FileStoreTest : public ::testing::Test {
protected:
    std::string target() const { return dir.filePath("rebootdata.qv"); }
    std::vector<std::string> filesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    testing::TempFolder dir;
    Win32FileStore files;
};

TEST_F(Win32FileStoreTest, ReplaceWritesTheBytesAndLeavesNothingElse) {
    const std::string bytes = "10:30 PM-Reboot-Repeat YES-Every Day\r\n\xe9t\xe9\r\n\r\n";
    ASSERT_EQ(files.replace(target(), "old\r\n\r\n"), std::nullopt);
    ASSERT_EQ(files.replace(target(), bytes), std::nullopt);
    EXPECT_EQ(testing::fileBytes(target()), bytes);
    EXPECT_EQ(files.readAll(target()), bytes);
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"rebootdata.qv"});
}

TEST_F(Win32FileStoreTest, ReplaceMakesMissingFolders) {
    const std::string deep = dir.filePath("ProgramData") + "\\Lullmark\\rebootdata.qv";
    ASSERT_EQ(files.replace(deep, "\r\n"), std::nullopt);
    EXPECT_EQ(testing::fileBytes(deep), "\r\n");
}

TEST_F(Win32FileStoreTest, AMissingFileReadsAsNothing) {
    EXPECT_EQ(files.readAll(target()), std::nullopt);
}

// Another program holds the schedule open without letting it be replaced: the save fails with
// Windows' reason, and the old schedule stays whole.
TEST_F(Win32FileStoreTest, AFileHeldOpenByAnotherHandleKeepsTheOldSchedule) {
    ASSERT_TRUE(testing::writeFileBytes(target(), "old\r\n\r\n"));
    const HANDLE holder = CreateFileA(target().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    const auto failure = files.replace(target(), "new\r\n\r\n");
    CloseHandle(holder);

    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("(Windows error "), std::string::npos) << *failure;
    EXPECT_EQ(testing::fileBytes(target()), "old\r\n\r\n");
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"rebootdata.qv"}) << "no temporary left";
}

// Marked read-only by its user, the schedule is left as it is.
TEST_F(Win32FileStoreTest, AReadOnlyScheduleFileKeepsItsContent) {
    ASSERT_TRUE(testing::writeFileBytes(target(), "old\r\n\r\n"));
    ASSERT_TRUE(SetFileAttributesA(target().c_str(), FILE_ATTRIBUTE_READONLY));
    const auto failure = files.replace(target(), "new\r\n\r\n");
    SetFileAttributesA(target().c_str(), FILE_ATTRIBUTE_NORMAL);

    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(*failure, "the file is read-only");
    EXPECT_EQ(testing::fileBytes(target()), "old\r\n\r\n");
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"rebootdata.qv"}) << "no temporary left";
}

// A folder this user may not write to, made ready with an old schedule by the test run
// (Windows programs cannot take away their own rights under Wine).
TEST_F(Win32FileStoreTest, AReadOnlyFolderKeepsTheOldScheduleAndSendsItToTheDataFolder) {
    const char* closed = std::getenv("LULLMARK_CLOSED_FOLDER");
    if (closed == nullptr) {
        GTEST_SKIP() << "LULLMARK_CLOSED_FOLDER names no folder closed to this user";
    }
    const std::string folder = closed;
    const std::string schedule = folder + "\\rebootdata.qv";
    const std::string before = testing::fileBytes(schedule);
    ASSERT_EQ(before, "old\r\n\r\n");
    if (files.canWriteFolder(folder)) {
        GTEST_SKIP() << "this user may write into every folder; run Wine as another user";
    }
    EXPECT_TRUE(files.replace(schedule, "new\r\n\r\n").has_value());
    EXPECT_EQ(testing::fileBytes(schedule), before);
    EXPECT_EQ(scheduleFolder(files, folder), files.userDataFolder());
}

TEST_F(Win32FileStoreTest, AWritableFolderKeepsTheSchedule) {
    EXPECT_TRUE(files.canWriteFolder(dir.path()));
    EXPECT_EQ(scheduleFolder(files, dir.path()), dir.path());
    EXPECT_TRUE(filesInFolder().empty()) << "the test leaves nothing behind";
}

// Wine keeps no permissions: what can be shown here is that the system takes the grant.
TEST_F(Win32FileStoreTest, TheUsersGroupIsGrantedTheRightToChangeAFolder) {
    EXPECT_TRUE(grantUsersModify(dir.path()));
    EXPECT_FALSE(grantUsersModify(dir.filePath("missing")));
}

TEST_F(Win32FileStoreTest, TheDataFolderIsLullmarkInProgramData) {
    const char* programData = std::getenv("ProgramData");
    ASSERT_NE(programData, nullptr);
    EXPECT_EQ(files.userDataFolder(), std::string(programData) + "\\Lullmark");
}

} // namespace
} // namespace lullmark
