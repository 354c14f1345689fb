// "Set Service" in a real window starts the real scripts beside the program; run beside a real
// systemd user manager (scripts/with-user-systemd), whose fresh HOME is the user's home here.

#include "fakes/Fakes.h"
#include "platform/qt/QtClock.h"
#include "platform/qt/QtEventYield.h"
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

// systemctl prints one word and a newline, and the trimmed word is compared whole, so "inactive"
// and "activating" count as not running. So does empty output, as when systemctl cannot be
// started.
bool serviceActive() {
    QProcess systemctl;
    systemctl.start(QStringLiteral("systemctl"),
                    {QStringLiteral("--user"), QStringLiteral("is-active"),
                     QStringLiteral("lullmark.service")});
    systemctl.waitForFinished(10000);
    return systemctl.readAllStandardOutput().trimmed() == "active";
}

// A window in a program folder holding these files, on the real launcher, clock and events.
class SetService : public ::testing::Test {
protected:
    // QFile::copy refuses to overwrite, so a name can be copied just once per test. A failed
    // ASSERT leaves only this helper, and the test body goes on.
    void copyIn(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            ASSERT_TRUE(QFile::copy(QStringLiteral(LULLMARK_BIN_DIR "/") + QString::fromUtf8(name),
                                    programFolder.filePath(QString::fromUtf8(name))));
        }
    }
    // Call it after copyIn and before setService, which uses `form` without checking it.
    Form1& startForm() {
        form = std::make_unique<Form1>(Form1Services{boxes, yield, settings, launcher, clock, end,
                                                     power, files, textOrder, folder(), folder(),
                                                     "file:///help.html", ""});
        form->Form_Load();
        return *form;
    }
    // Answers Yes and waits for the window's answer, as the user does.
    std::string setService() {
        boxes.answers = {Answer::Yes};
        // Emptied so that a second call in the same test counts only its own boxes.
        boxes.shown.clear();
        form->findChild<QAction*>(QStringLiteral("SetServiceM"))->trigger();
        // The two boxes are the question and the result. It is EXPECT because ASSERT cannot be
        // used in a function that returns a value.
        EXPECT_EQ(boxes.shown.size(), 2u);
        return boxes.shown.empty() ? "" : boxes.shown.back().prompt;
    }
    std::string folder() const { return programFolder.path().toStdString(); }
    // With XDG_CONFIG_HOME unset and HOME=/tmp/h this gives
    // /tmp/h/.config/systemd/user/lullmark.service.
    static QString unitFile() {
        return qEnvironmentVariable("XDG_CONFIG_HOME",
                                    qEnvironmentVariable("HOME") + QStringLiteral("/.config")) +
               QStringLiteral("/systemd/user/lullmark.service");
    }

    QTemporaryDir programFolder;
    fakes::MessageBoxes boxes;
    QtEventYield yield;
    fakes::SettingsStore settings;
    QtLauncher launcher;
    QtClock clock;
    fakes::ProcessEnd end;
    fakes::PowerSystem power;
    QtFileStore files;
    AsciiTextOrder textOrder;
    // Declared last, so it is destroyed first, while the folder and the services handed to it
    // still exist.
    std::unique_ptr<Form1> form;
};

TEST_F(SetService, AnsweredYesInstallsTheServiceAndAgainRemovesIt) {
    copyIn({"lullmark-service", "installs.bat", "removeit.bat"});
    startForm();

    // The 32 characters are exactly this sentence with its trailing space; whatever follows in the
    // message is not compared.
    EXPECT_EQ(setService().substr(0, 32), "The Service has been installed. ");
    EXPECT_TRUE(serviceActive()) << "installed means running by the time the window says so";
    EXPECT_EQ(settings.get("Options", "Service"), "1");
    // The closing quote and newline are part of the match, so the path must be the whole command,
    // with no arguments.
    EXPECT_TRUE(
        testing::fileBytes(unitFile()).find("ExecStart=\"" + folder() + "/lullmark-service\"\n") !=
        std::string::npos)
        << testing::fileBytes(unitFile());

    // The same menu action now removes, because the first call left the service installed.
    EXPECT_EQ(setService(), "The Service has been removed.");
    EXPECT_FALSE(QFile::exists(unitFile()));
    EXPECT_FALSE(serviceActive());
    EXPECT_EQ(settings.get("Options", "Service"), "0");
}

TEST_F(SetService, WithoutTheServiceProgramNothingIsClaimedAndTheScriptSaysWhy) {
    copyIn({"installs.bat", "removeit.bat"});
    startForm();
    EXPECT_EQ(setService(), "The Service could not be installed.\r\n" + folder() +
                                "/lullmark-service is missing or cannot be run");
    // A failed install must leave the setting unwritten, unlike a removal, which stores "0".
    EXPECT_EQ(settings.get("Options", "Service"), "<absent>");
    EXPECT_FALSE(QFile::exists(unitFile()));
}

} // namespace
} // namespace lullmark
