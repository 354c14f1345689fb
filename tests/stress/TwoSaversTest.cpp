// Two programs save the same schedule file in a tight loop while it is read over and over: every
// read finds one of the whole lists they write, never a mixture and never a part.
#include "SaverLists.h"
#include "fakes/Fakes.h"

#include "platform/qt/QtFileStore.h"
#include "schedule/ScheduleFile.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

namespace lullmark {
namespace {

// An even count, so each saver writes list 0 and list 1 200 times each and ends on list 1.
constexpr int SavesEach = 400;
const std::array<QString, 2> Savers{QStringLiteral("left"), QStringLiteral("right")};

TEST(TwoSavers, EveryReadFindsOneWholeListThatWasWritten) {
    fakes::EventYield yield;
    // Two names with two lists each give four encodings, made by the same saverList call that the
    // savers use, so a read can be checked byte for byte.
    std::set<std::string> written;
    for (const QString& name : Savers) {
        for (int which = 0; which < 2; ++which) {
            written.insert(
                encodeSchedule(testing::saverList(name.toStdString(), which).lines(), yield));
        }
    }
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path = folder.filePath(QStringLiteral("rebootdata.qv")).toStdString();

    std::array<QProcess, 2> savers;
    for (std::size_t i = 0; i < savers.size(); ++i) {
        savers[i].setProcessChannelMode(QProcess::ForwardedChannels);
        savers[i].start(QStringLiteral(SCHEDULE_SAVER),
                        {folder.path(), Savers[i], QString::number(SavesEach)});
        ASSERT_TRUE(savers[i].waitForStarted(10000));
    }
    QtFileStore files;
    int reads = 0;
    const auto running = [&] {
        return savers[0].state() != QProcess::NotRunning ||
               savers[1].state() != QProcess::NotRunning;
    };
    // No event loop runs here, so the zero-timeout waits are what let each QProcess notice that
    // its program has ended; without them the state could stay Running and the loop would go on.
    while (running()) {
        savers[0].waitForFinished(0);
        savers[1].waitForFinished(0);
        // A read that gives nothing is passed over, since the first save may not have made the
        // file yet.
        if (const auto bytes = files.readAll(path)) {
            ++reads;
            ASSERT_TRUE(written.contains(*bytes))
                << "read " << reads << " found " << bytes->size() << " bytes of no written list";
        }
    }
    for (QProcess& saver : savers) {
        EXPECT_EQ(saver.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(saver.exitCode(), 0) << "a save failed";
    }
    // With both savers ended the file has to be there, so here a missing one fails the test.
    const auto last = files.readAll(path);
    ASSERT_TRUE(last.has_value());
    EXPECT_TRUE(written.contains(*last));
    std::printf("%d reads while %d saves ran\n", reads, 2 * SavesEach);
}

} // namespace
} // namespace lullmark
