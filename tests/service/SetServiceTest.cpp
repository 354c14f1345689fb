// "Set Service" in a real window starts the real scripts beside the program; run beside a real
// systemd user manager (scripts/with-user-systemd), whose fresh HOME is the user's home here.

#include "fakes/Fakes.h"
#include "platform/qt/QtFileStore.h"
#include "platform/qt/QtLauncher.h"
#include "shell/Form1.h"
#include "support/FileBytes.h"

#include <QAction>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace lullmark {
namespace {

bool serviceActive() {
    QProcess systemctl;
    systemctl.start(QStringLiteral("systemctl"),
                    {QStringLiteral("--user"), QStringLiteral("is-active"),
                     QStringLiteral("lullmark.service")});
    systemctl.waitForFinished(10000);
    return systemctl.readAllStandardOutput().trimmed() == "active";
}

TEST(SetService, AnsweredYesInstallsTheServiceAndAgainRemovesIt) {
    QTemporaryDir programFolder;
    for (const char* name : {"lullmark-service", "installs.bat", "removeit.bat"}) {
        ASSERT_TRUE(QFile::copy(QStringLiteral(LULLMARK_BIN_DIR "/") + QString::fromUtf8(name),
                                programFolder.filePath(QString::fromUtf8(name))));
    }
    const QString unit = qEnvironmentVariable("XDG_CONFIG_HOME", qEnvironmentVariable("HOME") +
                                                                     QStringLiteral("/.config")) +
                         QStringLiteral("/systemd/user/lullmark.service");

    fakes::MessageBoxes boxes;
    fakes::EventYield yield;
    fakes::SettingsStore settings;
    QtLauncher launcher;
    fakes::Clock clock;
    clock.secondsPerReading = 1;
    fakes::ProcessEnd end;
    fakes::PowerSystem power;
    QtFileStore files;
    AsciiTextOrder textOrder;
    const std::string folder = programFolder.path().toStdString();
    Form1 form(Form1Services{boxes, yield, settings, launcher, clock, end, power, files, textOrder,
                             folder, folder, "file:///help.html", ""});
    form.Form_Load();
    QAction* setService = form.findChild<QAction*>(QStringLiteral("SetServiceM"));
    ASSERT_NE(setService, nullptr);

    boxes.answers = {Answer::Yes};
    setService->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return serviceActive(); }, 20000));
    EXPECT_TRUE(testing::fileBytes(unit).find("ExecStart=\"" + folder + "/lullmark-service\"\n") !=
                std::string::npos)
        << testing::fileBytes(unit);

    boxes.answers = {Answer::Yes};
    setService->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(unit); }, 20000));
    EXPECT_FALSE(serviceActive());
}

} // namespace
} // namespace lullmark
