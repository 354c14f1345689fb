#include "platform/qt/QtLauncher.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace lullmark {
namespace {

class LauncherTest : public ::testing::Test {
protected:
    QString writeScript(const QString& name, QFileDevice::Permissions permissions) {
        const QString path = dir.filePath(name);
        QFile script(path);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\necho \"$#\" > \"$(dirname \"$0\")/started\"\n");
        script.close();
        script.setPermissions(permissions);
        return path;
    }

    QTemporaryDir dir;
    QtLauncher launcher;
};

TEST_F(LauncherTest, StartsAProgramInAFolderWithSpacesWithoutArguments) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("my programs")));
    const QString script =
        writeScript(QStringLiteral("my programs/installs.bat"),
                    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(launcher.startProgram(script.toStdString()));
    QFile started(dir.filePath(QStringLiteral("my programs/started")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return started.size() > 0; }, 5000));
    ASSERT_TRUE(started.open(QIODevice::ReadOnly));
    EXPECT_EQ(started.readAll(), "0\n");
}

TEST_F(LauncherTest, AMissingOrNotExecutableFileIsNotStarted) {
    EXPECT_FALSE(launcher.startProgram(dir.filePath(QStringLiteral("absent.bat")).toStdString()));
    const QString plain = writeScript(QStringLiteral("removeit.bat"),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_FALSE(launcher.startProgram(plain.toStdString()));
}

TEST_F(LauncherTest, ShellWordsInThePathAreJustAName) {
    const QString odd = writeScript(QStringLiteral("x; touch pwned"),
                                    QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(launcher.startProgram(odd.toStdString()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(dir.filePath("started")); }, 5000));
    EXPECT_FALSE(QFile::exists(QStringLiteral("pwned")));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("pwned"))));
}

} // namespace
} // namespace lullmark
