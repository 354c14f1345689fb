/*
 * Checks the conversion from epoch seconds to local calendar fields on fixed dates, and that the
 * current time agrees with Qt's own clock.
 */
#include "platform/qt/QtClock.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace lullmark {
namespace {

struct DayCase {
    const char* date;
    int weekday;
};

class ClockWeekdays : public ::testing::TestWithParam<DayCase> {};

// Every weekday entry depends on this mapping: Sunday is 1, Saturday 7.
TEST_P(ClockWeekdays, CountFromSunday) {
    // Text without an offset is read as local time, so the same date and 12:34:56 must come back
    // whatever zone the test runs in.
    const QDateTime noon = QDateTime::fromString(
        QString::fromLatin1(GetParam().date) + QStringLiteral("T12:34:56"), Qt::ISODate);
    const LocalTime local = QtClock::at(noon.toSecsSinceEpoch());
    EXPECT_EQ(local.weekday, GetParam().weekday);
    EXPECT_EQ(QDate(local.year, local.month, local.day).toString(Qt::ISODate).toStdString(),
              GetParam().date);
    EXPECT_EQ(local.hour, 12);
    EXPECT_EQ(local.minute, 34);
    EXPECT_EQ(local.second, 56);
}

// 13 December 2026 is a Sunday and gives 1, the 16th a Wednesday and gives 4; 29 February covers a
// leap day.
INSTANTIATE_TEST_SUITE_P(Days, ClockWeekdays,
                         ::testing::Values(DayCase{"2026-12-13", 1}, DayCase{"2026-12-14", 2},
                                           DayCase{"2026-12-16", 4}, DayCase{"2026-12-19", 7},
                                           DayCase{"2000-01-01", 7}, DayCase{"2024-02-29", 5}));

TEST(QtClockTest, NowIsTheWallClockInLocalTime) {
    QtClock clock;
    // Readings on both sides bound the result, so a second that ticks over in between does no
    // harm.
    const QDateTime before = QDateTime::currentDateTime();
    const LocalTime now = clock.now();
    const QDateTime after = QDateTime::currentDateTime();
    EXPECT_GE(now.epochSeconds, before.toSecsSinceEpoch());
    EXPECT_LE(now.epochSeconds, after.toSecsSinceEpoch());
}

} // namespace
} // namespace lullmark
