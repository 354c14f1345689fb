/*
 * Checks which folder the schedule is kept in and what happens when that folder has to be made.
 * scheduleFolder is asked with a writable, a closed and an installed program folder, and the data
 * folder is followed through the environment variables that move it. The last tests save through
 * ScheduleFile into a folder that does not exist yet or cannot exist. Everything runs on the real
 * file store, inside temporary folders.
 */
#include "platform/DataLocation.h"
#include "fakes/Fakes.h"
#include "platform/Product.h"
#include "schedule/ScheduleFile.h"
#include "support/FileBytes.h"
#include "support/NativeFileStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <QFile>
#include <unistd.h>
#endif

namespace lullmark {
namespace {

#ifndef _WIN32
// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // The old value and whether there was one are read before the body changes the variable. A
    // null value unsets it, while an empty but non-null one sets it to nothing.
    ScopedEnv(const char* name, const QByteArray& value)
        : name_(name)
        , old_(qgetenv(name))
        , had_(qEnvironmentVariableIsSet(name)) {
        value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }
    // had_ tells a variable that was unset from one that was set but empty, which old_ alone would
    // not show clearly.
    ~ScopedEnv() { had_ ? qputenv(name_, old_) : qunsetenv(name_); }

private:
    const char* name_;
    QByteArray old_;
    bool had_;
};
#endif

// The folder marked as an installer marks the copy it placed, for the length of a test.
class InstallMark {
public:
    explicit InstallMark(const std::string& folder) {
#ifdef _WIN32
        // The tests ask about the folder without this trailing backslash, so the store has to
        // match the two spellings.
        const std::string named = folder + "\\"; // as an installer writes it
        // The size of a REG_SZ value counts its terminating zero, hence the + 1.
        RegSetKeyValueA(HKEY_LOCAL_MACHINE, InstallKey, InstallFolderValue, REG_SZ, named.c_str(),
                        static_cast<DWORD>(named.size() + 1));
#else
        QFile mark(QString::fromStdString(folder + "/lullmark-installed"));
        (void)mark.open(QIODevice::WriteOnly);
#endif
    }
    ~InstallMark() {
#ifdef _WIN32
        // The registry value is machine-wide and would outlive the test. On other platforms the
        // mark is a file inside the temporary folder and goes with it.
        RegDeleteKeyValueA(HKEY_LOCAL_MACHINE, InstallKey, InstallFolderValue);
#endif
    }
    InstallMark(const InstallMark&) = delete;
    InstallMark& operator=(const InstallMark&) = delete;
};

class DataLocationTest : public ::testing::Test {
protected:
    std::string programFolder() const { return program.path(); }

    // Two separate folders, so that a path under home can never be mistaken for one under the
    // program's folder.
    testing::TempFolder program;
    testing::TempFolder home;
    testing::NativeFileStore files;
    fakes::EventYield yield;
};

TEST_F(DataLocationTest, AWritableProgramFolderKeepsTheSchedule) {
    EXPECT_EQ(scheduleFolder(files, programFolder()), programFolder());
}

#ifndef _WIN32
TEST_F(DataLocationTest, AClosedProgramFolderSendsTheScheduleToTheUsersDataFolder) {
    // Permission bits do not stop root, so the folder would still count as writable.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root may write into any folder; the installed-package test covers a user";
    }
    const QString programPath = QString::fromStdString(program.path());
    // Reading and entering stay allowed; only the missing write permission closes the folder.
    QFile::setPermissions(programPath, QFile::ReadOwner | QFile::ExeOwner);
    const ScopedEnv data("XDG_DATA_HOME", QByteArray::fromStdString(home.filePath("data")));
    // Neither data nor data/Lullmark exists at this point: the answer is a path to use, not a
    // folder already made.
    EXPECT_EQ(scheduleFolder(files, programFolder()), home.filePath("data/Lullmark"));
    QFile::setPermissions(programPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
#endif

// Root, an elevated administrator and the Windows service may write into the program's folder,
// and must still find the schedule every user of the installed copy finds.
TEST_F(DataLocationTest, AnInstalledCopyKeepsTheScheduleInTheDataFolderWhoeverRunsIt) {
    const InstallMark mark(programFolder());
    // The folder is still writable, so only the mark can explain why the schedule goes elsewhere.
    ASSERT_TRUE(files.canWriteFolder(programFolder()));
    EXPECT_TRUE(files.installedCopy(programFolder()));
    EXPECT_FALSE(files.installedCopy(home.path())) << "another copy is not the installed one";
    EXPECT_EQ(scheduleFolder(files, programFolder()), files.userDataFolder());
}

TEST_F(DataLocationTest, AMissingProgramFolderCountsAsClosed) {
    EXPECT_FALSE(files.canWriteFolder(program.filePath("gone")));
}

#ifndef _WIN32
TEST_F(DataLocationTest, TheUsersDataFolderFollowsXdgDataHome) {
    const ScopedEnv data("XDG_DATA_HOME", QByteArray::fromStdString(home.filePath("data")));
    EXPECT_EQ(files.userDataFolder(), home.filePath("data/Lullmark"));
}

TEST_F(DataLocationTest, WithoutXdgDataHomeTheDataFolderIsUnderHome) {
    const ScopedEnv homeDir("HOME", QByteArray::fromStdString(home.path()));
    // The null array unsets the variable, which brings in the .local/share default under HOME.
    const ScopedEnv data("XDG_DATA_HOME", QByteArray());
    EXPECT_EQ(files.userDataFolder(), home.filePath(".local/share/Lullmark"));
}
#endif

TEST_F(DataLocationTest, TheFirstSaveCreatesTheDataFolder) {
    // Both data and Lullmark are missing, so the save has to create two levels.
    const std::string folder =
        home.filePath("data") + std::string(product::PathSeparator) + "Lullmark";
    ScheduleFile file(files, yield, folder);
    ScheduleList list;
    list.add("10:30 PM-Reboot-Repeat YES-Every Day");
    ASSERT_TRUE(file.SetFileData(list));
    // Each line ends in CRLF and one empty line closes the file.
    EXPECT_EQ(testing::fileBytes(file.path()), "10:30 PM-Reboot-Repeat YES-Every Day\r\n\r\n");
}

TEST_F(DataLocationTest, ADataFolderThatCannotBeMadeFailsTheSaveAndKeepsTheList) {
    // A plain file where the folder should be: no user can make a folder there.
    ASSERT_TRUE(testing::writeFileBytes(home.filePath("data"), "x"));
    ScheduleFile file(files, yield,
                      home.filePath("data") + std::string(product::PathSeparator) + "Lullmark");
    ScheduleList list;
    list.add("10:30 PM-Reboot-Repeat YES-Every Day");
    ::testing::internal::CaptureStderr();
    // The failed save must report its reason on standard error and leave the caller's list as it
    // was, so that nothing is lost in memory.
    EXPECT_FALSE(file.SetFileData(list));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("could not save the schedule"), std::string::npos) << said;
    EXPECT_NE(said.find("cannot create the folder"), std::string::npos) << said;
    EXPECT_EQ(list.lines(), std::vector<std::string>{"10:30 PM-Reboot-Repeat YES-Every Day"});
}

} // namespace
} // namespace lullmark
