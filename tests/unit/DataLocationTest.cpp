#include "platform/DataLocation.h"
#include "fakes/Fakes.h"
#include "platform/Product.h"
#include "schedule/ScheduleFile.h"
#include "support/FileBytes.h"
#include "support/NativeFileStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <QFile>
#include <unistd.h>
#endif

namespace lullmark {
namespace {

#ifndef _WIN32
// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : name_(name)
        , old_(qgetenv(name))
        , had_(qEnvironmentVariableIsSet(name)) {
        value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }
    ~ScopedEnv() { had_ ? qputenv(name_, old_) : qunsetenv(name_); }

private:
    const char* name_;
    QByteArray old_;
    bool had_;
};
#endif

class DataLocationTest : public ::testing::Test {
protected:
    std::string programFolder() const { return program.path(); }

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
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root may write into any folder; the installed-package test covers a user";
    }
    const QString programPath = QString::fromStdString(program.path());
    QFile::setPermissions(programPath, QFile::ReadOwner | QFile::ExeOwner);
    const ScopedEnv data("XDG_DATA_HOME", QByteArray::fromStdString(home.filePath("data")));
    EXPECT_EQ(scheduleFolder(files, programFolder()), home.filePath("data/Lullmark"));
    QFile::setPermissions(programPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
#endif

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
    const ScopedEnv data("XDG_DATA_HOME", QByteArray());
    EXPECT_EQ(files.userDataFolder(), home.filePath(".local/share/Lullmark"));
}
#endif

TEST_F(DataLocationTest, TheFirstSaveCreatesTheDataFolder) {
    const std::string folder =
        home.filePath("data") + std::string(product::PathSeparator) + "Lullmark";
    ScheduleFile file(files, yield, folder);
    ScheduleList list;
    list.add("10:30 PM-Reboot-Repeat YES-Every Day");
    ASSERT_TRUE(file.SetFileData(list));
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
    EXPECT_FALSE(file.SetFileData(list));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("could not save the schedule"), std::string::npos) << said;
    EXPECT_NE(said.find("cannot create the folder"), std::string::npos) << said;
    EXPECT_EQ(list.lines(), std::vector<std::string>{"10:30 PM-Reboot-Repeat YES-Every Day"});
}

} // namespace
} // namespace lullmark
