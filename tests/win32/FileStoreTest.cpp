/*
 * Runs the store against real files and folders and checks both what it answers and what then lies
 * on disk. The fixture gives each test a temporary folder and a store of its own; a test puts
 * files there, calls the store and reads the bytes back with testing::fileBytes, so that the store
 * does not vouch for itself. An empty optional means success from replace, but nothing read from
 * readAll and sizeOf. The last test needs no disk: it hands made-up facts to whyNotRegular.
 */
#include "platform/DataLocation.h"
#include "platform/Diagnostics.h"
#include "platform/win32/RegularFile.h"
#include "platform/win32/Win32FileStore.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace lullmark {
namespace {

class Win32FileStoreTest : public ::testing::Test {
protected:
    std::string target() const { return dir.filePath("rebootdata.qv"); }
    // Bare names without the folder. The order of directory_iterator is unspecified, so the tests
    // compare with a list of one name or with none; a second name would be a leftover of the save.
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
    // CRLF line ends and the lone byte E9, which is not valid UTF-8, would come out changed if the
    // store wrote in text mode or converted the encoding.
    const std::string bytes = "10:30 PM-Reboot-Repeat YES-Every Day\r\n\xe9t\xe9\r\n\r\n";
    ASSERT_EQ(files.replace(target(), "old\r\n\r\n"), std::nullopt);
    ASSERT_EQ(files.replace(target(), bytes), std::nullopt);
    EXPECT_EQ(testing::fileBytes(target()), bytes);
    EXPECT_EQ(files.readAll(target()), bytes);
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"rebootdata.qv"});
}

// Writers take turns: a second turn waits for the first, and is refused when it lasts.
TEST_F(Win32FileStoreTest, AWritersTurnWaitsForTheOneBefore) {
    std::string why;
    auto first = files.takeWritersTurn(target(), why);
    ASSERT_NE(first, nullptr) << why;
    // The turn is still held by first, so this call blocks until the store stops waiting; even the
    // same thread gets no second turn.
    EXPECT_EQ(files.takeWritersTurn(target(), why), nullptr);
    EXPECT_EQ(why, "another Lullmark program has been saving it for seconds; try again");

    // The turn ends when its object is destroyed. The thread does that by reference, so first must
    // not be touched here again before the join.
    std::thread giveBack([&first] {
        Sleep(300);
        first.reset();
    });
    why.clear();
    // The turn comes free after about 300 ms, inside the time the store waits. EXPECT rather than
    // ASSERT: returning early would destroy a thread not yet joined, which ends the whole program.
    EXPECT_NE(files.takeWritersTurn(target(), why), nullptr) << why;
    giveBack.join();
    EXPECT_TRUE(files.missing(target()));
    EXPECT_FALSE(files.missing(dir.filePath("lullmark-writers.lock")));
}

TEST_F(Win32FileStoreTest, ReplaceMakesMissingFolders) {
    // Two levels are missing, ProgramData and Lullmark. They lie under the temporary folder in
    // spite of their names, so the ban on making the machine's folders does not apply.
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
    // FILE_SHARE_READ alone lets others read, but not write, delete or rename the file while the
    // handle is open, and a replacement needs more than reading.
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
    // DeleteFile refuses a read-only file, so the mark goes before an ASSERT can return and leave
    // it in the way of the folder's removal.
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

TEST_F(Win32FileStoreTest, TheScheduleLiesInTheScheduleFolderOfLullmarkInProgramData) {
    const char* programData = std::getenv("ProgramData");
    ASSERT_NE(programData, nullptr);
    EXPECT_EQ(machineFolder(), std::string(programData) + "\\Lullmark");
    EXPECT_EQ(files.userDataFolder(), std::string(programData) + "\\Lullmark\\Schedule");
}

// The machine's folders are the installer's: a save never makes one with a user's rights.
TEST_F(Win32FileStoreTest, ASaveNeverMakesTheMachinesFolders) {
    const std::string folder = machineFolder() + "\\never-" + std::to_string(GetCurrentProcessId());
    EXPECT_EQ(files.replace(folder + "\\rebootdata.qv", "\r\n"),
              "the folder " + folder + " is not there; Lullmark's installer makes it");
    EXPECT_FALSE(std::filesystem::exists(folder));
}

// A second name for the file or a file no schedule is as big as: not read, and said once while
// it stays so.
TEST_F(Win32FileStoreTest, OnlyAPlainFileOfItsOwnIsRead) {
    ASSERT_TRUE(testing::writeFileBytes(target(), "10:30 PM-Reboot-Repeat YES-Every Day\r\n"));
    const std::string second = dir.filePath("second-name");
    ASSERT_TRUE(CreateHardLinkA(second.c_str(), target().c_str(), nullptr));
    const std::string big = dir.filePath("big.qv");
    {
        const HANDLE file = CreateFileA(big.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        LARGE_INTEGER end{};
        // One byte past the limit. Moving the end of the file sets its size without writing that
        // many bytes.
        end.QuadPart = static_cast<LONGLONG>(LargestReadFileBytes) + 1;
        ASSERT_TRUE(SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file));
        CloseHandle(file);
    }
    std::vector<std::string> told;
    setDiagnosticSink([&told](std::string_view line) { told.emplace_back(line); });
    const struct {
        std::string path;
        std::string why;
    } refused[] = {{target(), "2 names (hard links)"}, {big, "more than the 64 MB"}};
    for (const auto& file : refused) {
        // Two calls for one file meet the same refusal, so the four calls of this loop should give
        // two lines.
        EXPECT_EQ(files.readAll(file.path), std::nullopt) << file.path;
        EXPECT_EQ(files.sizeOf(file.path), std::nullopt) << file.path;
    }
    // Windows opens no folder as a file.
    EXPECT_EQ(files.readAll(dir.path()), std::nullopt);
    // The sink holds a reference to told, so it is taken out before told goes away.
    setDiagnosticSink(nullptr);
    // Also shows that the failed read of the folder added no line, and keeps the index into
    // refused in range.
    ASSERT_EQ(told.size(), 2u) << "each refusal told once";
    for (std::size_t i = 0; i < told.size(); ++i) {
        EXPECT_NE(told[i].find(refused[i].path + " is not read: "), std::string::npos) << told[i];
        EXPECT_NE(told[i].find(refused[i].why), std::string::npos) << told[i];
    }
    // With the second name gone the link count is back to one and the same path is read: a refusal
    // lasts only as long as its cause.
    ASSERT_TRUE(DeleteFileA(second.c_str()));
    EXPECT_EQ(files.readAll(target()), "10:30 PM-Reboot-Repeat YES-Every Day\r\n");
    DeleteFileA(big.c_str());
}

TEST(RegularFileTest, WhatIsNotAPlainFileOfItsOwnIsNamed) {
    const DWORD Normal = FILE_ATTRIBUTE_ARCHIVE;
    // The facts are attributes, number of names, type and size. A file of exactly the limit is
    // still read and one byte more is not; the number of names must be exactly one, so 0 is
    // refused as well as 2.
    const struct {
        OpenFileFacts facts;
        const char* why; // nullptr: read
    } cases[] = {
        {{Normal, 1, FILE_TYPE_DISK, 100}, nullptr},
        {{Normal, 1, FILE_TYPE_DISK, LargestReadFileBytes}, nullptr},
        {{Normal | FILE_ATTRIBUTE_REPARSE_POINT, 1, FILE_TYPE_DISK, 0}, "a link (a reparse point)"},
        {{FILE_ATTRIBUTE_DIRECTORY, 1, FILE_TYPE_DISK, 0}, "a folder"},
        {{Normal, 1, FILE_TYPE_PIPE, 0}, "a device or a pipe"},
        {{Normal, 1, FILE_TYPE_CHAR, 0}, "a device or a pipe"},
        {{Normal, 2, FILE_TYPE_DISK, 10}, "2 names (hard links)"},
        {{Normal, 0, FILE_TYPE_DISK, 10}, "0 names"},
        {{Normal, 1, FILE_TYPE_DISK, LargestReadFileBytes + 1}, "more than the 64 MB"},
    };
    for (const auto& one : cases) {
        const auto why = whyNotRegular(one.facts);
        if (one.why == nullptr) {
            EXPECT_EQ(why, std::nullopt);
        } else {
            ASSERT_TRUE(why.has_value()) << one.why;
            EXPECT_NE(why->find(one.why), std::string::npos) << *why;
        }
    }
}

} // namespace
} // namespace lullmark
