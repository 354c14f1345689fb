// The built program started with real argument lists, on a private X server, printing its power
// requests instead of making them.

#include "support/DbusMock.h"
#include "support/VirtualDisplay.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace lullmark {
namespace {

using testing::PrivateBus;
using testing::VirtualDisplay;

// The trailing space is part of the title. The usage box's title below is the beginning of this
// one, so the two differ only in what follows the version.
const QString WindowTitle = QStringLiteral("Lullmark 2.1 - Lullmark Software ");
const QString UsageBoxTitle = QStringLiteral("Lullmark 2.1");

struct ArgumentsCase {
    const char* name;
    QStringList arguments;
    const char* printed; // what the program prints on standard output
    bool usage;          // the usage message comes up
};

// GoogleTest finds this by argument-dependent lookup and then reports a failing case by its name,
// so it has to stay in the namespace of ArgumentsCase.
void PrintTo(const ArgumentsCase& argumentsCase, std::ostream* out) {
    *out << argumentsCase.name;
}

// The display and the bus are started once for a suite and shared by its tests, while each program
// run gets its own process and settings folder. UsageOnATerminal inherits the static set-up and,
// being a suite of its own, gets a fresh pair.
class ProgramArguments : public ::testing::TestWithParam<ArgumentsCase> {
protected:
    static void SetUpTestSuite() {
        display = std::make_unique<VirtualDisplay>();
        sessionBus = std::make_unique<PrivateBus>(PrivateBus::Kind::Session);
    }
    static void TearDownTestSuite() {
        sessionBus.reset();
        display.reset();
    }

    // The private display and buses, and power requests printed instead of made.
    static QProcessEnvironment programEnvironment(const QString& configFolder) {
        // Starts from the test's own environment so that what the program needs to run stays; each
        // insert below replaces a value of the same name.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display->name());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), sessionBus->address());
        // One private bus stands in for both, so the program does not reach the machine's own
        // system bus through this address.
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), sessionBus->address());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configFolder);
        // A window of the user's own must not take this start for its second one.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), configFolder);
        environment.insert(QStringLiteral("LULLMARK_POWER"), QStringLiteral("print"));
        return environment;
    }

    static std::unique_ptr<VirtualDisplay> display;
    static std::unique_ptr<PrivateBus> sessionBus;
};

std::unique_ptr<VirtualDisplay> ProgramArguments::display;
std::unique_ptr<PrivateBus> ProgramArguments::sessionBus;

TEST_P(ProgramArguments, TheProgramReadsEveryArgumentItself) {
    // An empty name means there is no X server, so the case ends here instead of starting the
    // program without a display.
    ASSERT_FALSE(display->name().isEmpty()) << "Xvfb did not start";
    QTemporaryDir config;
    QProcess program;
    program.setProcessEnvironment(programEnvironment(config.path()));
    program.start(QStringLiteral(LULLMARK_BINARY), GetParam().arguments);
    ASSERT_TRUE(program.waitForStarted(10000));

    // With a usage message the box comes up first and the window waits behind its answer, so each
    // case waits for the title it should see first.
    const QString shown = GetParam().usage ? UsageBoxTitle : WindowTitle;
    EXPECT_TRUE(QTest::qWaitFor(
                    [&] {
                        // The wait also ends when the program does, so a crash at start fails at
                        // once and not after 60 seconds. The state check after the wait tells that
                        // ending from success.
                        return program.state() != QProcess::Running ||
                               display->mapStateOf(shown) == QStringLiteral("IsViewable");
                    },
                    60000) &&
                program.state() == QProcess::Running)
        << "never came up: " << shown.toStdString() << "\n"
        << program.readAllStandardError().toStdString();
    // Leaves time for a window that wrongly follows the box to appear before the check below.
    QTest::qWait(300);
    // The left side is true when the window is not on screen. For "/lock" the window shows, giving
    // false, which equals usage == false; for "-reverse" only the box shows, giving true.
    EXPECT_EQ(display->mapStateOf(WindowTitle).isEmpty() ||
                  display->mapStateOf(WindowTitle) != QStringLiteral("IsViewable"),
              GetParam().usage)
        << "the window comes up only after the usage message is answered";
    // Nobody answers the box or closes the window, so the program has to be ended here. Its output
    // is read after that, when no more can come.
    program.kill();
    program.waitForFinished(5000);
    EXPECT_EQ(program.readAllStandardOutput().toStdString(), GetParam().printed);
    // The read in the failure message further up runs only if that check fails, so otherwise the
    // whole of standard error is still unread here.
    EXPECT_EQ(program.readAllStandardError().indexOf("Invaild Option!"), -1)
        << "the usage goes to standard error only when a person reads it there";
}

// The cases show that order and letter case do not matter, and that one option meant for Qt
// rejects the whole list: "/reboot -reverse" prints no request. The names become part of the test
// names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Lists, ProgramArguments,
    ::testing::Values(
        ArgumentsCase{
            "RebootForced", {"/reboot", "/force"}, "power request: Reboot force\n", false},
        ArgumentsCase{
            "ForceFirstAnyCase", {"/FORCE", "/ShutDown"}, "power request: ShutDown force\n", false},
        ArgumentsCase{"Lock", {"/lock"}, "power request: LockWorkStation\n", false},
        ArgumentsCase{"NoArguments", {}, "", false},
        ArgumentsCase{"RebootWithAQtOption", {"/reboot", "-reverse"}, "", true},
        ArgumentsCase{"AQtOptionAlone", {"-reverse"}, "", true},
        ArgumentsCase{"AQtOptionWithValue", {"-session", "x"}, "", true},
        ArgumentsCase{"AStyleOption", {"/logoff", "-style", "fusion"}, "", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Started from a terminal, where the box may be hidden behind it, the usage is written there too.
class UsageOnATerminal : public ProgramArguments {};

TEST_F(UsageOnATerminal, AWrongOptionOrHelpWritesTheUsageThereAsWellAsInTheBox) {
    ASSERT_FALSE(display->name().isEmpty()) << "Xvfb did not start";
    for (const QStringList& arguments : {QStringList{"--help"}, QStringList{"/reboot", "/bogus"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        // O_NONBLOCK makes a read with nothing waiting return at once, which the polling below
        // relies on. O_NOCTTY keeps the terminal from becoming the test's controlling one.
        const int terminal = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(terminal, 0);
        // The program's side of the terminal can be opened only after both grantpt and unlockpt.
        ASSERT_EQ(grantpt(terminal), 0);
        ASSERT_EQ(unlockpt(terminal), 0);
        // ptsname returns a buffer that a later call may overwrite, so the name is copied.
        const QByteArray terminalName(ptsname(terminal));
        QTemporaryDir config;
        QProcess program;
        program.setProcessEnvironment(programEnvironment(config.path()));
        // Runs in the child after QProcess has set up its pipes and before the program is
        // executed, so dup2 replaces the standard error pipe with the terminal. The name is made
        // beforehand because little more than plain system calls is allowed at this point.
        program.setChildProcessModifier([&terminalName] {
            const int errors = ::open(terminalName.constData(), O_RDWR | O_NOCTTY);
            ::dup2(errors, STDERR_FILENO);
        });
        program.start(QStringLiteral(LULLMARK_BINARY), arguments);
        ASSERT_TRUE(program.waitForStarted(10000));

        QByteArray written;
        const auto readTerminal = [&] {
            char piece[4096];
            // Takes all that is waiting; end of file or an error, including "nothing yet", ends
            // the loop. The text gathers over the polls, so a line split between two reads is
            // still found.
            for (ssize_t got = 0; (got = ::read(terminal, piece, sizeof piece)) > 0;) {
                written.append(piece, got);
            }
            return written.contains("For more information check https://lullmark.example/");
        };
        EXPECT_TRUE(QTest::qWaitFor(readTerminal, 60000)) << written.toStdString();
        EXPECT_TRUE(written.contains("Invaild Option!\r\nAcceptable options are as follows\r\n"))
            << "the terminal turns each line end into CR LF: " << written.toStdString();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return display->mapStateOf(UsageBoxTitle) == QStringLiteral("IsViewable"); },
            60000))
            << "the box comes up as well";
        program.kill();
        program.waitForFinished(5000);
        ::close(terminal);
    }
}

} // namespace
} // namespace lullmark
