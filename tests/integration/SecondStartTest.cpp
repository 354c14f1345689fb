// The built program started again while its window runs, as a user starts it from the menu or a
// script does with an action: one window, each start's command line carried out once.

#include "support/Desktop.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace lullmark {
namespace {

using testing::OpenboxDesktop;
using testing::WindowTitle;

// Adds a second process beside the base's `program`. One QProcess runs one process at a time, so a
// start in `later` must have ended before the next one.
class SecondStart : public OpenboxDesktop {
protected:
    // Starts the program again and waits for that start to end; its exit code.
    int startAgain(const QStringList& arguments) {
        startProcess(later, arguments);
        // Both a start that failed and one still running after the wait give -1, which no exit
        // code equals, so a caller's comparison with 0 fails.
        if (!later.waitForStarted(10000)) {
            return -1;
        }
        (void)QTest::qWaitFor([&] { return later.state() == QProcess::NotRunning; }, 60000);
        return later.state() == QProcess::NotRunning ? later.exitCode() : -1;
    }
    int windowsOnScreen() const {
        // xdotool prints one window id to a line, so the line ends count the windows: "123\n456\n"
        // gives 2.
        return display
            .xClient(QStringLiteral("xdotool"), {"search", "--onlyvisible", "--name", WindowTitle})
            .count(QLatin1Char('\n'));
    }
    // Shown restored, active and alone.
    bool windowComesForward() const {
        return QTest::qWaitFor(
            [&] {
                // All three must hold in the same poll. The first two are also true of a window
                // lying behind another; the active window's name shows that it really came
                // forward.
                return display.windowStateOf(WindowTitle) == QStringLiteral("Normal") &&
                       display.mapStateOf(WindowTitle) == QStringLiteral("IsViewable") &&
                       activeWindowName() == WindowTitle;
            },
            20000);
    }

    QProcess later;
};

struct LaterStartCase {
    const char* name;
    QStringList arguments;
    const char* printed; // what the later start prints on standard output
    bool usage;          // it shows the usage message first
};

void PrintTo(const LaterStartCase& laterCase, std::ostream* out) {
    *out << laterCase.name;
}

// The base is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LaterStartArguments : public SecondStart,
                            public ::testing::WithParamInterface<LaterStartCase> {};

// The window waits in the tray, as with "Minimize on Start up".
TEST_P(LaterStartArguments, CarriesOutItsCommandLineThenBringsTheWindowForwardAndEnds) {
    // The tray has to be there before the program starts minimized, or the icon has nowhere to go.
    // The docked icon then shows that the first start is far enough along for the later one to
    // meet it.
    startXEmbedTray();
    startProgram(true);
    ASSERT_FALSE(dockedIcon().isEmpty()) << "the icon never docked";

    startProcess(later, GetParam().arguments);
    ASSERT_TRUE(later.waitForStarted(10000));
    if (GetParam().usage) {
        // `--sync` waits for a match and `--all` demands both process and name. The anchors keep
        // out longer titles that merely begin like the box's.
        const QString box =
            display
                .xClient(QStringLiteral("xdotool"), {"search", "--sync", "--all", "--onlyvisible",
                                                     "--pid", QString::number(later.processId()),
                                                     "--name", QStringLiteral("^Lullmark 2.1$")})
                .trimmed();
        ASSERT_FALSE(box.isEmpty()) << "no usage message";
        EXPECT_NE(display.mapStateOf(WindowTitle), QStringLiteral("IsViewable"))
            << "the window comes forward only after the message is answered";
        // The key is sent to whichever window has the focus, so the box is activated first.
        display.xdotool({"windowactivate", "--sync", box, "key", "Return"});
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return later.state() == QProcess::NotRunning; }, 60000))
        << "the later start runs on";
    EXPECT_EQ(later.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(later.exitCode(), 0);
    // The later start prints the request itself and the running window prints none, as checked at
    // the end; together these show that the command line is carried out once.
    EXPECT_EQ(later.readAllStandardOutput().toStdString(), GetParam().printed);

    EXPECT_TRUE(windowComesForward()) << display.windowStateOf(WindowTitle).toStdString();
    EXPECT_EQ(windowsOnScreen(), 1);
    EXPECT_EQ(program.state(), QProcess::Running);
    EXPECT_EQ(program.readAllStandardOutput(), "") << "the running window made a request";
}

// "/force" changes the reboot request but leaves the lock request as it is. A wrong option makes
// no request, yet that start still ends with 0 and brings the window forward.
INSTANTIATE_TEST_SUITE_P(
    Lists, LaterStartArguments,
    ::testing::Values(
        LaterStartCase{"Lock", {"/lock"}, "power request: LockWorkStation\n", false},
        LaterStartCase{
            "LockForced", {"/lock", "/force"}, "power request: LockWorkStation\n", false},
        LaterStartCase{
            "RebootForced", {"/reboot", "/force"}, "power request: Reboot force\n", false},
        LaterStartCase{"LogOff", {"/LOGOFF"}, "power request: LogOff\n", false},
        LaterStartCase{"NoArguments", {}, "", false},
        LaterStartCase{"UnknownOption", {"--help"}, "", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The line the schedule file holds for the entry typed by addAnEntry. The tests expect it followed
// by two CR LF pairs, so a change to the keys there needs the same change here.
const std::string Added = "10:30 PM-Reboot-Repeat NO-Every Day";

// From the window's start, with the keyboard: "Reboot Windows", the time 10:30 PM, "Only Once",
// "Add It", and the confirmation answered.
QStringList addAnEntry(const QString& window) {
    QStringList script{"windowactivate", "--sync", window, "key", "--delay", "20"};
    // The keys follow the form's tab order, so moving a field breaks them. Four Tabs and a space
    // choose the action, then 10, 30 and PM are typed into three fields, each after ctrl+a so that
    // the text replaces what was there. The last space picks "Only Once" and Return presses the
    // button.
    for (const char* key : {"Tab", "Tab", "Tab", "Tab",    "space", "Tab",   "Tab", "ctrl+a",
                            "1",   "0",   "Tab", "ctrl+a", "3",     "0",     "Tab", "ctrl+a",
                            "P",   "M",   "Tab", "space",  "Tab",   "Return"}) {
        script << QString::fromLatin1(key);
    }
    // xdotool runs these as one chain: the second search waits for the confirmation, and its
    // result becomes the window that is activated and gets Return.
    return script << "search"
                  << "--sync"
                  << "--onlyvisible"
                  << "--name"
                  << "^Lullmark 2.1$"
                  << "windowactivate"
                  << "--sync"
                  << "key"
                  << "Return";
}

TEST_F(SecondStart, OneWindowTheLaterLockMadeOnceAndAnEntryAddedInTheWindowSurvives) {
    startProgram(false);
    ASSERT_TRUE(windowBecomes(QStringLiteral("IsViewable")));

    EXPECT_EQ(startAgain({"/lock"}), 0) << "the later start must end";
    EXPECT_EQ(later.readAllStandardOutput(), "power request: LockWorkStation\n");
    EXPECT_EQ(windowsOnScreen(), 1);

    const QString window =
        display
            .xClient(QStringLiteral("xdotool"), {"search", "--onlyvisible", "--name", WindowTitle})
            .trimmed();
    display.xdotool(addAnEntry(window));
    // Compares the whole file, so a second entry or a leftover line fails as well.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return testing::fileBytes(schedulePath()) == Added + "\r\n\r\n"; }, 20000))
        << testing::fileBytes(schedulePath());

    EXPECT_EQ(startAgain({}), 0);
    // A later start that saved a schedule of its own would have changed the file by now.
    EXPECT_EQ(testing::fileBytes(schedulePath()), Added + "\r\n\r\n");
    // Nothing read this output before, so it covers both later starts.
    EXPECT_EQ(program.readAllStandardOutput(), "") << "the lock was made twice";
}

TEST_F(SecondStart, AWindowKilledOutrightDoesNotKeepTheNextStartFromItsWindow) {
    startProgram(false);
    ASSERT_TRUE(windowBecomes(QStringLiteral("IsViewable")));
    ::kill(static_cast<pid_t>(program.processId()), SIGKILL);
    // Waits until the killed process is really gone. SIGKILL cannot be handled, so it had no
    // chance to tidy up, and the next start meets whatever it left.
    ASSERT_TRUE(program.waitForFinished(10000));

    startProgram(false);
    EXPECT_TRUE(windowBecomes(QStringLiteral("IsViewable")));
    EXPECT_EQ(startAgain({}), 0) << "the new window answers the start after it";
    EXPECT_EQ(program.state(), QProcess::Running);
}

// Where another user made Qt's fallback runtime folder first, Qt finds none: the window still
// keeps to one per schedule, by the locks beside the schedule, and makes nothing elsewhere.
TEST_F(SecondStart, WithoutARuntimeFolderTheLaterStartStillHandsOver) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can make a folder another user's";
    }
    const QString tmp = home.filePath(QStringLiteral("tmp"));
    // Without XDG_RUNTIME_DIR Qt uses runtime-<user name> in the temporary folder, and refuses it
    // when it belongs to someone else.
    const QString taken = tmp + QStringLiteral("/runtime-") + qEnvironmentVariable("USER", "root");
    ASSERT_TRUE(QDir().mkpath(taken));
    ASSERT_EQ(::chown(taken.toLocal8Bit().constData(), 65534, 65534), 0);
    // Set before the first start, so that both starts run under the same conditions.
    withoutRuntimeFolder = true;
    startProgram(false);
    ASSERT_TRUE(windowBecomes(QStringLiteral("IsViewable")));

    EXPECT_EQ(startAgain({}), 0) << "the later start must hand over and end";
    EXPECT_TRUE(windowComesForward());
    EXPECT_EQ(windowsOnScreen(), 1);
    EXPECT_EQ(program.state(), QProcess::Running);
    // Hidden entries are counted too, so a lock file whose name begins with a dot would be
    // noticed.
    EXPECT_TRUE(QDir(taken).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    // A file name joined to a missing folder path would land at the top of the file system, where
    // root is able to write.
    for (const char* lock : {"/lullmark-instance.lock", "/lullmark-window.lock"}) {
        EXPECT_FALSE(QFileInfo::exists(QString::fromLatin1(lock))) << lock;
    }
}

TEST_F(SecondStart, TwoStartsAtTheSameMomentGiveOneWindow) {
    startProcess(later, {});
    startProgram(false);
    // A process that failed to start is NotRunning too, so this comes before that state is taken
    // to mean that the start handed over.
    ASSERT_TRUE(later.waitForStarted(10000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Either start may win, so the wait ends with whichever gives way first.
            return later.state() == QProcess::NotRunning || program.state() == QProcess::NotRunning;
        },
        60000))
        << "both run on";
    QProcess& ended = later.state() == QProcess::NotRunning ? later : program;
    // Compares addresses to pick the other of the two processes; the checks below then hold
    // whichever of them kept the window.
    QProcess& window = &ended == &later ? program : later;
    EXPECT_EQ(ended.exitCode(), 0);
    EXPECT_EQ(window.state(), QProcess::Running);
    EXPECT_TRUE(windowComesForward());
    EXPECT_EQ(windowsOnScreen(), 1);
    // The window may belong to `later`, so the survivor is ended here whichever it is.
    window.kill();
    window.waitForFinished(5000);
}

} // namespace
} // namespace lullmark
