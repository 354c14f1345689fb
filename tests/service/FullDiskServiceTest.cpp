// The built service over a real filesystem with no space left, its standard error taken for the
// journal: the schedule and the record of served minutes keep their bytes, each failure is logged
// at error priority, and a run-once entry that cannot be taken out of the schedule is not carried
// out, nor after a restart in the same minute.

#include "service/ProgramCopy.h"
#include "support/FileBytes.h"
#include "support/FullDisk.h"

#include <QDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace lullmark {
namespace {

using testing::ProgramCopy;

QString madeFolder(const QString& path) {
    QDir().mkpath(path);
    return path;
}

// What a run of the service left: its journal lines and its printed requests.
struct ServiceRun {
    QString journal;
    QString printed;
    int exitCode = -1;
};

class FullDiskServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (disk.refused()) {
            GTEST_SKIP() << disk.failure();
        }
        ASSERT_TRUE(disk.mounted()) << disk.failure();
        // An installed copy keeps its schedule in the data folder, where the small disk is.
        ASSERT_TRUE(testing::writeFileBytes(copy.program("lullmark-installed"), ""));
    }
    QString schedulePath() const { return dataFolder + QStringLiteral("/rebootdata.qv"); }
    QString recordPath() const { return dataFolder + QStringLiteral("/lullmark-served"); }
    void writeFiles(const std::string& schedule, const std::string& record) {
        ASSERT_TRUE(testing::writeFileBytes(schedulePath(), schedule));
        ASSERT_TRUE(testing::writeFileBytes(recordPath(), record));
        ASSERT_TRUE(disk.fill());
    }

    // The service started at this time of 16 December 2026 (UTC), until it logged `awaited`, then
    // stopped with SIGTERM.
    ServiceRun runService(const char* timeOfDay, const QString& awaited) {
        const QString journalPath = copy.home.filePath(QStringLiteral("journal-%1").arg(runs++));
        EXPECT_TRUE(testing::writeFileBytes(journalPath, ""));
        struct stat journal {};
        EXPECT_EQ(::stat(journalPath.toLocal8Bit().constData(), &journal), 0);

        QProcessEnvironment environment = copy.environment();
        environment.insert(QStringLiteral("LULLMARK_POWER"), QStringLiteral("print"));
        environment.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
        environment.insert(QStringLiteral("LULLMARK_SERVICE_TEST_TIME"),
                           QStringLiteral("2026-12-16T") + QString::fromUtf8(timeOfDay));
        environment.insert(QStringLiteral("JOURNAL_STREAM"),
                           QStringLiteral("%1:%2").arg(journal.st_dev).arg(journal.st_ino));
        // Nothing here may reach a real bus.
        const QString noBus = QStringLiteral("unix:path=") + copy.home.filePath("no-bus");
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), noBus);
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), noBus);

        QProcess service;
        service.setProcessEnvironment(environment);
        service.setStandardErrorFile(journalPath);
        service.start(copy.program("lullmark-service"), {});
        const auto journalText = [&] {
            return QString::fromStdString(testing::fileBytes(journalPath));
        };
        EXPECT_TRUE(QTest::qWaitFor([&] { return journalText().contains(awaited); }, 15000))
            << journalText().toStdString();
        service.terminate();
        EXPECT_TRUE(service.waitForFinished(10000));
        return {journalText(), QString::fromLocal8Bit(service.readAllStandardOutput()),
                service.exitCode()};
    }

    ProgramCopy copy;
    const QString dataFolder = madeFolder(copy.home.filePath(QStringLiteral("data/Lullmark")));
    testing::FullDisk disk{dataFolder.toStdString()};
    int runs = 0;
};

TEST_F(FullDiskServiceTest, ARunOnceEntryThatCannotBeTakenOutIsNotCarriedOutNorAfterARestart) {
    const std::string schedule = "10:05 AM-Force ShutDown-Repeat NO-Every Day\r\n"
                                 "9:00 PM-Reboot-Repeat YES-Every Day\r\n\r\n";
    const std::string record =
        "2026-12-15 10:05 +0000\n10:05 AM-Force ShutDown-Repeat NO-Every Day\n";
    writeFiles(schedule, record);
    const QString notCarriedOut = QStringLiteral(
        "<3>not carried out, as it runs only once and could not be taken out of the schedule: "
        "10:05 AM-Force ShutDown-Repeat NO-Every Day\n");

    for (const char* timeOfDay : {"10:05:20", "10:05:40"}) {
        SCOPED_TRACE(timeOfDay);
        const ServiceRun run = runService(timeOfDay, notCarriedOut);
        EXPECT_TRUE(run.journal.contains(QStringLiteral("<3>could not save the schedule to ") +
                                         schedulePath() +
                                         QStringLiteral(": No space left on device\n")))
            << run.journal.toStdString();
        EXPECT_TRUE(run.journal.contains(QStringLiteral("<3>cannot write ") + recordPath() +
                                         QStringLiteral(" (No space left on device)")))
            << run.journal.toStdString();
        EXPECT_EQ(run.printed, QString()) << "no power request";
        EXPECT_TRUE(run.journal.endsWith(QStringLiteral("<6>stopped\n")));
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(testing::fileBytes(schedulePath()), schedule);
        EXPECT_EQ(testing::fileBytes(recordPath()), record);
    }
}

// A repeating entry is still carried out: the record is a guard against serving twice, never a
// reason to leave the schedule undone.
TEST_F(FullDiskServiceTest, TheRecordKeepsItsBytesAndItsFailureIsAnError) {
    const std::string schedule = "10:05 AM-LockWorkStation-Repeat YES-Every Day\r\n\r\n";
    const std::string record =
        "2026-12-15 10:05 +0000\n10:05 AM-LockWorkStation-Repeat YES-Every Day\n";
    writeFiles(schedule, record);
    const ServiceRun run = runService("10:05:20", QStringLiteral("<6>due now: "));
    EXPECT_TRUE(run.journal.contains(QStringLiteral("<3>cannot write ") + recordPath() +
                                     QStringLiteral(" (No space left on device); an entry served "
                                                    "now may be served again after a restart\n")))
        << run.journal.toStdString();
    EXPECT_EQ(run.printed, QStringLiteral("power request: LockWorkStation\n"));
    EXPECT_EQ(testing::fileBytes(recordPath()), record);
    EXPECT_EQ(testing::fileBytes(schedulePath()), schedule);
}

} // namespace
} // namespace lullmark
