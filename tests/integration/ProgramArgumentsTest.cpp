// The built program started with real argument lists, on a private X server, printing its power
// requests instead of making them.

#include "support/DbusMock.h"
#include "support/VirtualDisplay.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <memory>

namespace lullmark {
namespace {

using testing::PrivateBus;
using testing::VirtualDisplay;

const QString WindowTitle = QStringLiteral("Lullmark 2.1 - Lullmark Software ");
const QString UsageBoxTitle = QStringLiteral("Lullmark 2.1");

struct ArgumentsCase {
    const char* name;
    QStringList arguments;
    const char* printed; // what the program prints on standard output
    bool usage;          // the usage message comes up
};

void PrintTo(const ArgumentsCase& argumentsCase, std::ostream* out) {
    *out << argumentsCase.name;
}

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

    static std::unique_ptr<VirtualDisplay> display;
    static std::unique_ptr<PrivateBus> sessionBus;
};

std::unique_ptr<VirtualDisplay> ProgramArguments::display;
std::unique_ptr<PrivateBus> ProgramArguments::sessionBus;

TEST_P(ProgramArguments, TheProgramReadsEveryArgumentItself) {
    ASSERT_FALSE(display->name().isEmpty()) << "Xvfb did not start";
    QTemporaryDir config;
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display->name());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), sessionBus->address());
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), sessionBus->address());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    // A window of the user's own must not take this start for its second one.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), config.path());
    environment.insert(QStringLiteral("LULLMARK_POWER"), QStringLiteral("print"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(LULLMARK_BINARY), GetParam().arguments);
    ASSERT_TRUE(program.waitForStarted(10000));

    const QString shown = GetParam().usage ? UsageBoxTitle : WindowTitle;
    EXPECT_TRUE(QTest::qWaitFor(
                    [&] {
                        return program.state() != QProcess::Running ||
                               display->mapStateOf(shown) == QStringLiteral("IsViewable");
                    },
                    60000) &&
                program.state() == QProcess::Running)
        << "never came up: " << shown.toStdString() << "\n"
        << program.readAllStandardError().toStdString();
    QTest::qWait(300);
    EXPECT_EQ(display->mapStateOf(WindowTitle).isEmpty() ||
                  display->mapStateOf(WindowTitle) != QStringLiteral("IsViewable"),
              GetParam().usage)
        << "the window comes up only after the usage message is answered";
    program.kill();
    program.waitForFinished(5000);
    EXPECT_EQ(program.readAllStandardOutput().toStdString(), GetParam().printed);
}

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

} // namespace
} // namespace lullmark
