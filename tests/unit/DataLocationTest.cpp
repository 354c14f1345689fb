#include "platform/DataLocation.h"
#include "fakes/Fakes.h"
#include "platform/qt/QtFileStore.h"
#include "schedule/ScheduleFile.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

namespace lullmark {
namespace {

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

class DataLocationTest : public ::testing::Test {
protected:
    std::string programFolder() const { return program.path().toStdString(); }

    QTemporaryDir program;
    QTemporaryDir home;
    QtFileStore files;
    fakes::EventYield yield;
};

TEST_F(DataLocationTest, AWritableProgramFolderKeepsTheSchedule) {
    EXPECT_EQ(scheduleFolder(files, programFolder()), programFolder());
}

TEST_F(DataLocationTest, AClosedProgramFolderSendsTheScheduleToTheUsersDataFolder) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root may write into any folder; the installed-package test covers a user";
    }
    QFile::setPermissions(program.path(), QFile::ReadOwner | QFile::ExeOwner);
    const ScopedEnv data("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    EXPECT_EQ(scheduleFolder(files, programFolder()),
              home.filePath(QStringLiteral("data/Lullmark")).toStdString());
    QFile::setPermissions(program.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(DataLocationTest, AMissingProgramFolderCountsAsClosed) {
    EXPECT_FALSE(files.canWriteFolder(programFolder() + "/gone"));
}

TEST_F(DataLocationTest, TheUsersDataFolderFollowsXdgDataHome) {
    const ScopedEnv data("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    EXPECT_EQ(files.userDataFolder(), home.filePath(QStringLiteral("data/Lullmark")).toStdString());
}

TEST_F(DataLocationTest, WithoutXdgDataHomeTheDataFolderIsUnderHome) {
    const ScopedEnv homeDir("HOME", home.path().toUtf8());
    const ScopedEnv data("XDG_DATA_HOME", QByteArray());
    EXPECT_EQ(files.userDataFolder(),
              home.filePath(QStringLiteral(".local/share/Lullmark")).toStdString());
}

TEST_F(DataLocationTest, TheFirstSaveCreatesTheDataFolder) {
    const std::string folder = home.filePath(QStringLiteral("data/Lullmark")).toStdString();
    ScheduleFile file(files, yield, folder);
    ScheduleList list;
    list.add("10:30 PM-Reboot-Repeat YES-Every Day");
    ASSERT_TRUE(file.SetFileData(list));
    EXPECT_EQ(testing::fileBytes(QString::fromStdString(file.path())),
              "10:30 PM-Reboot-Repeat YES-Every Day\r\n\r\n");
}

TEST_F(DataLocationTest, ADataFolderThatCannotBeMadeFailsTheSaveAndKeepsTheList) {
    // A plain file where the folder should be: no user can make a folder there.
    ASSERT_TRUE(testing::writeFileBytes(home.filePath(QStringLiteral("data")), "x"));
    ScheduleFile file(files, yield, home.filePath(QStringLiteral("data/Lullmark")).toStdString());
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
