// The store's replace, and the record of served minutes, on a real filesystem with no space left:
// the old file stays byte for byte, nothing is left beside it, and the reason comes back.

#include "platform/qt/QtFileStore.h"
#include "schedule/ServedRecord.h"
#include "schedule/WallMinutes.h"
#include "support/FileBytes.h"
#include "support/FullDisk.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

namespace lullmark {
namespace {

class FullDiskFolder : public ::testing::Test {
protected:
    // A refused mount skips the test, since it says nothing about the store; any other mount
    // failure is an error.
    void SetUp() override {
        if (disk.refused()) {
            GTEST_SKIP() << disk.failure();
        }
        ASSERT_TRUE(disk.mounted()) << disk.failure();
    }
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            found.push_back(entry.path().filename().string());
        }
        // Directory iteration has no set order, so the names are sorted before tests compare them.
        std::sort(found.begin(), found.end());
        return found;
    }

    // The order matters: the disk is mounted on this folder, and members are destroyed in reverse,
    // so it is unmounted before the folder is removed.
    testing::TempFolder dir;
    testing::FullDisk disk{dir.path()};
    QtFileStore files;
};

struct FullDiskCase {
    const char* name;
    std::optional<std::string> old; // nothing: no file yet
    std::size_t newSize;
    std::size_t roomLeft; // bytes the disk still has, fewer than the new file needs
};

// GoogleTest finds this by argument lookup and shows the case's name in place of a dump of its
// bytes.
void PrintTo(const FullDiskCase& fullDiskCase, std::ostream* out) {
    *out << fullDiskCase.name;
}

class FullDiskReplace : public FullDiskFolder,
                        public ::testing::WithParamInterface<FullDiskCase> {};

TEST_P(FullDiskReplace, KeepsTheOldFileByteForByteAndSaysWhy) {
    const std::string path = dir.filePath("rebootdata.qv");
    if (GetParam().old) {
        // The old file has to be written before the disk is filled, as there would be no room for
        // it later.
        ASSERT_TRUE(testing::writeFileBytes(path, *GetParam().old));
    }
    ASSERT_TRUE(disk.fill(GetParam().roomLeft));

    const auto failure = files.replace(path, std::string(GetParam().newSize, 'n'));
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("No space left on device"), std::string::npos) << *failure;
    // With no old file the path must still be absent afterwards, which fileBytes gives as
    // "<missing>".
    EXPECT_EQ(testing::fileBytes(path), GetParam().old.value_or("<missing>"));
    const std::vector<std::string> expected =
        GetParam().old ? std::vector<std::string>{"filler", "rebootdata.qv"}
                       : std::vector<std::string>{"filler"};
    EXPECT_EQ(names(), expected) << "nothing half-written is left";
}

// With no room left the replace cannot store any of its 40 bytes. In the last case 4096 of 16384
// bytes would fit, so a write can get partly through before it fails, and that part must be gone
// afterwards. The names become test names, so they hold letters only.
INSTANTIATE_TEST_SUITE_P(
    Cases, FullDiskReplace,
    ::testing::Values(
        FullDiskCase{"AnOldSchedule", "9:00 PM-Reboot-Repeat YES-Every Day\r\n\r\n", 40, 0},
        FullDiskCase{"AnEmptyOldFile", "", 40, 0}, FullDiskCase{"NoFileYet", std::nullopt, 40, 0},
        FullDiskCase{"RoomForPartOfTheNewFile", "2026-12-16 10:05 +0000\nold\n", 16384, 4096}),
    [](const auto& info) { return std::string(info.param.name); });

// 16 December 2026 at 6:01 UTC.
LocalTime sixOhOne() {
    LocalTime time;
    time.year = 2026;
    time.month = 12;
    time.day = 16;
    time.hour = 6;
    time.minute = 1;
    // The wall-clock minute times 60 is taken as the epoch second, which treats the local time as
    // UTC; the weekday is derived from the same minute so that the fields agree.
    time.epochSeconds = wallMinute(time) * 60;
    time.weekday = atWallMinute(wallMinute(time)).weekday;
    return time;
}

// Each read finds the old record again: what this program served stays known all the same.
TEST_F(FullDiskFolder, TheRecordKeepsItsOldBytesSaysWhyAndWhatWasServedIsRemembered) {
    constexpr const char* Entry = "6:01 AM-LockWorkStation-Repeat YES-Every Day";
    // The old record is a time line from the day before followed by the entry, so the entry does
    // not yet count as served on the 16th.
    const std::string old = "2026-12-15 06:01 +0000\n" + std::string(Entry) + "\n";
    ServedRecord record{files, dir.path()};
    ASSERT_TRUE(testing::writeFileBytes(record.path(), old));
    ASSERT_TRUE(disk.fill());

    record.reload();
    ASSERT_FALSE(record.served(sixOhOne(), Entry));
    const auto failure = record.markServed(sixOhOne(), Entry);
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("No space left on device"), std::string::npos) << *failure;
    // The reload reads the old bytes again, as the failed write changed nothing on disk. The entry
    // must still count as served, or it could be carried out a second time in the same minute.
    record.reload();
    EXPECT_TRUE(record.served(sixOhOne(), Entry));
    EXPECT_EQ(testing::fileBytes(record.path()), old);
}

} // namespace
} // namespace lullmark
