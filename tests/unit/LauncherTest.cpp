/*
 * Runs small shell scripts through a real QtLauncher and checks which paths start a program and
 * how its end is told. The fixture gives each test its own temporary folder and launcher; a helper
 * writes the script there, and runProgram gives back something that tests false when nothing was
 * started. The end arrives through events, so waitForEnd has to keep them turning until end()
 * holds a value. What a script did is read from its exit code, its last error line or a file it
 * leaves behind.
 */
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
    // The script writes its argument count into a file named "started" in its own folder, so a
    // test can tell both that it ran and how many arguments it got. The inner quotes keep that
    // working in a folder with spaces.
    QString writeScript(const QString& name, QFileDevice::Permissions permissions) {
        const QString path = dir.filePath(name);
        QFile script(path);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\necho \"$#\" > \"$(dirname \"$0\")/started\"\n");
        // Closing writes out the buffered text, and a system may refuse to run a file that is
        // still open for writing.
        script.close();
        script.setPermissions(permissions);
        return path;
    }

    QString writeExecutable(const QString& name, const QByteArray& text) {
        const QString path = dir.filePath(name);
        QFile script(path);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(text);
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        return path;
    }
    // How it ended, once the events have told.
    static std::optional<ProgramEnd> waitForEnd(RunningProgram& program) {
        (void)QTest::qWaitFor([&] { return program.end().has_value(); }, 10000);
        // After ten seconds without an end this is still empty, so the caller's ASSERT_TRUE fails
        // instead of the test hanging.
        return program.end();
    }

    // Declared before the launcher and so destroyed after it: the folder outlives the launcher
    // that ran programs from it.
    QTemporaryDir dir;
    QtLauncher launcher;
};

struct EndCase {
    const char* script;
    // Empty when a signal ended the program, since it then never gave an exit code.
    std::optional<int> exitCode;
    const char* lastErrorLine;
};

class LauncherEndTable : public LauncherTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(LauncherEndTable, TellsHowTheProgramEndedAndItsLastErrorLine) {
    const EndCase& c = GetParam();
    const auto program = launcher.runProgram(
        writeExecutable(QStringLiteral("installs.bat"), QByteArray("#!/bin/sh\n") + c.script)
            .toStdString());
    ASSERT_TRUE(program);
    const auto end = waitForEnd(*program);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->exitCode, c.exitCode);
    EXPECT_EQ(end->lastErrorLine, c.lastErrorLine);
}

// The third script ends its error output with an "x" and no line end, which still counts as the
// last line. The fourth numbers its 2000 lines from 0, so the last is 1999. The fifth kills its
// own shell, which leaves no exit code.
INSTANTIATE_TEST_SUITE_P(
    Cases, LauncherEndTable,
    ::testing::Values(
        EndCase{"echo done\n", 0, ""},
        EndCase{"echo first >&2\necho 'no user manager answers' >&2\n\nexit 1\n", 1,
                "no user manager answers"},
        EndCase{"echo 'why, without a line end' >&2; printf 'x' >&2; exit 2\n", 2, "x"},
        EndCase{"i=0; while [ $i -lt 2000 ]; do echo \"line $i of a long story\" >&2; "
                "i=$((i+1)); done; exit 4\n",
                4, "line 1999 of a long story"},
        EndCase{"kill -9 $$\n", std::nullopt, ""}));

TEST_F(LauncherTest, AStoppedProgramEndsAtOnce) {
    const auto program = launcher.runProgram(
        writeExecutable(QStringLiteral("slow.bat"), "#!/bin/sh\nexec sleep 600\n").toStdString());
    ASSERT_TRUE(program);
    // exec has put sleep in the shell's place, so the stop reaches the sleeper itself. Its 600
    // seconds are far beyond the wait's ten, so an end seen here cannot be sleep finishing by
    // itself.
    program->stop();
    ASSERT_TRUE(waitForEnd(*program));
    EXPECT_EQ(program->end()->exitCode, std::nullopt);
}

TEST_F(LauncherTest, StartsAProgramInAFolderWithSpacesWithoutArguments) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("my programs")));
    const QString script =
        writeScript(QStringLiteral("my programs/installs.bat"),
                    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const auto program = launcher.runProgram(script.toStdString());
    ASSERT_TRUE(program);
    QFile started(dir.filePath(QStringLiteral("my programs/started")));
    // Waits for content, not mere existence: the shell creates the file before echo writes to it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return started.size() > 0; }, 5000));
    ASSERT_TRUE(started.open(QIODevice::ReadOnly));
    EXPECT_EQ(started.readAll(), "0\n");
}

TEST_F(LauncherTest, AMissingOrNotExecutableFileIsNotStarted) {
    EXPECT_FALSE(launcher.runProgram(dir.filePath(QStringLiteral("absent.bat")).toStdString()));
    // The same script that starts elsewhere, here without the execute permission, so nothing but
    // the permission can be the reason.
    const QString plain = writeScript(QStringLiteral("removeit.bat"),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_FALSE(launcher.runProgram(plain.toStdString()));
}

TEST_F(LauncherTest, ShellWordsInThePathAreJustAName) {
    const QString odd = writeScript(QStringLiteral("x; touch pwned"),
                                    QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const auto program = launcher.runProgram(odd.toStdString());
    EXPECT_TRUE(program);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(dir.filePath("started")); }, 5000));
    // A relative name, so this looks in the test's working folder, where a shell given the path as
    // a command would have run touch. The next check covers the script's own folder.
    EXPECT_FALSE(QFile::exists(QStringLiteral("pwned")));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("pwned"))));
}

} // namespace
} // namespace lullmark
