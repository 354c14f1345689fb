// The built window and service with a FIFO in place of the schedule or of the record of served
// minutes: neither waits on it; each says at once that it is not a regular file, carries out what
// it still can and leaves the FIFO as it is; the service stops cleanly on SIGTERM. A program that
// waited would never write its line: the generous waits below are the sign of that fault.

#include "service/ProgramCopy.h"
#include "support/FileBytes.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace lullmark {
namespace {

using testing::ProgramCopy;
using testing::RunningProgram;

struct NotAFileCase {
    const char* name;
    const char* program;
    const char* fifo;      // the file the FIFO stands in for
    const char* toldFirst; // the line the program writes, up to the FIFO's path
    bool serves;           // the schedule is still read, so a due entry is carried out
    int waitMs;            // the window first checks 45 seconds after it starts
};

void PrintTo(const NotAFileCase& notAFileCase, std::ostream* out) {
    *out << notAFileCase.name;
}

// Repeating entries for this minute and the two after it.
std::string dueEntries() {
    const QDateTime now = QDateTime::currentDateTime();
    std::string lines;
    for (int i = 0; i < 3; ++i) {
        lines += now.addSecs(60 * i).toString(QStringLiteral("h:mm AP")).toStdString() +
                 "-LockWorkStation-Repeat YES-Every Day\r\n";
    }
    return lines + "\r\n";
}

bool isFifo(const QString& path) {
    struct stat status {};
    return ::lstat(path.toLocal8Bit().constData(), &status) == 0 && S_ISFIFO(status.st_mode);
}

class NotAFileProgram : public ::testing::TestWithParam<NotAFileCase> {
protected:
    QProcessEnvironment environment() const {
        QProcessEnvironment environment = copy.environment();
        environment.insert(QStringLiteral("LULLMARK_POWER"), QStringLiteral("print"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Nothing here may reach a real bus.
        const QString noBus = QStringLiteral("unix:path=") + copy.home.filePath("no-bus");
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), noBus);
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), noBus);
        return environment;
    }

    ProgramCopy copy;
};

TEST_P(NotAFileProgram, SaysSoAtOnceAndNeverWaitsOnIt) {
    const QString fifo = copy.folder.filePath(QString::fromUtf8(GetParam().fifo));
    if (GetParam().serves) {
        ASSERT_TRUE(testing::writeFileBytes(copy.schedulePath(), dueEntries()));
    }
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);

    RunningProgram program(copy.program(GetParam().program), environment());
    const QString told =
        QString::fromUtf8(GetParam().toldFirst) + fifo + QStringLiteral(" is not a regular file\n");
    EXPECT_TRUE(program.waitForLog(told, 1, GetParam().waitMs)) << program.log().toStdString();
    if (GetParam().serves) {
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return program.printedLines().contains(
                    QStringLiteral("power request: LockWorkStation"));
            },
            GetParam().waitMs))
            << program.log().toStdString();
    }
    EXPECT_TRUE(isFifo(fifo)) << "left as it is";

    if (QByteArray(GetParam().program) == "lullmark-service") {
        program.process.terminate();
        ASSERT_TRUE(program.process.waitForFinished(10000)) << program.log().toStdString();
        EXPECT_EQ(program.process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.process.exitCode(), 0);
        EXPECT_TRUE(program.log().endsWith(QStringLiteral("lullmark-service: stopped\n")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NotAFileProgram,
    ::testing::Values(
        NotAFileCase{"ServiceSchedule", "lullmark-service", "rebootdata.qv",
                     "lullmark-service: no schedule to serve: ", false, 15000},
        NotAFileCase{"ServiceRecord", "lullmark-service", "lullmark-served",
                     "lullmark-service: the record of served minutes is left aside: ", true, 15000},
        NotAFileCase{"WindowSchedule", "lullmark", "rebootdata.qv",
                     "lullmark: cannot read the schedule: ", false, 15000},
        NotAFileCase{"WindowRecord", "lullmark", "lullmark-served",
                     "lullmark: the record of served minutes is left aside: ", true, 75000}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace lullmark
