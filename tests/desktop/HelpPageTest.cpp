#include "app/RealServices.h"
#include "fakes/Fakes.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace lullmark {
namespace {

// Help from the real window in a folder whose name holds spaces: the desktop's opener (a
// recording xdg-open first on PATH) receives the help page beside the program. The day is an
// ordinary one (1 April adds boxes to Help) and power requests are only printed.
TEST(HelpPage, OpensThePageBesideAProgramInAFolderWithSpaces) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("my programs"));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("my programs")));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("bin")));
    QFile opener(dir.filePath(QStringLiteral("bin/xdg-open")));
    ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
    opener.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/opened\"\n");
    opener.close();
    opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", dir.filePath(QStringLiteral("bin")).toUtf8() + ':' + path);

    qputenv("LULLMARK_POWER", "print");
    RealServices services(dir.filePath(QStringLiteral("settings.ini")));
    qunsetenv("LULLMARK_POWER");
    fakes::Clock clock;
    clock.set(2026, 12, 16, 10, 0, 4);
    const Form1Services real = services.forForm(folder.toStdString(), "");
    Form1 form(Form1Services{real.boxes, real.yield, real.settings, real.launcher, clock, real.end,
                             real.power, real.files, real.textOrder, real.applicationFolder,
                             real.scheduleFolder, real.helpPageUrl, real.argumentText});
    form.findChild<QAction*>(QStringLiteral("HelpMMMMM"))->trigger();
    QFile opened(dir.filePath(QStringLiteral("bin/opened")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened.size() > 0; }, 5000));
    qputenv("PATH", path);
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    EXPECT_EQ(opened.readAll(),
              QUrl::fromLocalFile(folder + QStringLiteral("/help.html")).toEncoded() + '\n');
}

} // namespace
} // namespace lullmark
