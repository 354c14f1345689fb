/*
 * Checks byte for byte what the schedule file reads and writes, using real files in a temporary
 * folder. GetFileData turns bytes on disk into lines of a list kept in text order, and SetFileData
 * or save turns that list back into bytes, which are compared whole. The read cases send the same
 * bytes through a plain load, the piecewise decoder and the read-ahead. Later tests let two
 * writers share one file, or make a save fail and check that the old bytes survive. Those that
 * change permissions, the user or a size limit do so for the real folder or process, so they must
 * put it back.
 */
#include "schedule/ScheduleFile.h"
#include "fakes/Fakes.h"
#include "platform/Product.h"
#include "schedule/ScheduleEntry.h"
#include "schedule/ScheduleReadAhead.h"
#include "support/FileBytes.h"
#include "support/NativeFileStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace lullmark {
namespace {

// Each test gets a new folder with no schedule in it, so a test that needs a file writes one
// first.
class ScheduleFileTest : public ::testing::Test {
protected:
    std::string folder() const { return dir.path(); }
    std::string path() const { return dir.filePath("rebootdata.qv"); }
    // ASSERT_TRUE returns from this helper alone: after a failed write the test is marked failed
    // but still runs on.
    void writeBytes(const std::string& bytes) const {
        ASSERT_TRUE(testing::writeFileBytes(path(), bytes));
    }
    // A file that is not there comes back as the text "<missing>", so a test can compare for
    // absence as it does for content.
    std::string bytesOnDisk() const { return testing::fileBytes(path()); }
    // GetFileData adds to what the list already holds, so the result is the file's lines alone
    // only if the list was empty before.
    std::vector<std::string> load(ScheduleList& list) {
        file.GetFileData(list);
        return list.lines();
    }
    // The directory iterator gives names in no set order, so the tests compare the result with an
    // empty list or a single name, where order cannot matter.
    std::vector<std::string> leftovers() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    // Members are built from top to bottom and file is given files, yield and the folder's path,
    // so it must stay below all three. Destruction runs the other way and removes the folder after
    // its users are gone.
    testing::TempFolder dir;
    fakes::EventYield yield;
    testing::NativeFileStore files;
    ScheduleFile file{files, yield, dir.path()};
    ScheduleList list;
};

TEST_F(ScheduleFileTest, LivesBesideTheProgram) {
    EXPECT_EQ(file.path(), folder() + std::string(product::PathSeparator) + "rebootdata.qv");
}

TEST_F(ScheduleFileTest, WritesEveryLineWithCrLfAndOneMore) {
    // Added in the reverse of the order expected on disk. Lines sort as text and not by time of
    // day: "10:30 PM" comes before "7:05 AM" because '1' is less than '7'.
    list.add("7:05 AM-Force LogOff-Repeat NO-Monday");
    list.add("10:30 PM-Reboot-Repeat YES-Every Day");
    ASSERT_TRUE(file.SetFileData(list));
    EXPECT_EQ(bytesOnDisk(), "10:30 PM-Reboot-Repeat YES-Every Day\r\n"
                             "7:05 AM-Force LogOff-Repeat NO-Monday\r\n"
                             "\r\n");
}

TEST_F(ScheduleFileTest, AnEmptyListIsTwoBytesAndLoadsEmpty) {
    ASSERT_TRUE(file.SetFileData(list));
    // With no lines to write, what is left is the one extra CR LF that ends every saved schedule.
    // Reading it back gives a blank line, which is skipped.
    EXPECT_EQ(bytesOnDisk(), "\r\n");
    EXPECT_TRUE(load(list).empty());
}

TEST_F(ScheduleFileTest, TheTextsLeadingSpacesAreDropped) {
    list.add("  9:05 PM-Reboot-Repeat YES-Every Day");
    ASSERT_TRUE(file.SetFileData(list));
    EXPECT_EQ(bytesOnDisk(), "9:05 PM-Reboot-Repeat YES-Every Day\r\n\r\n");
}

// One input and the lines a load must give, already trimmed and sorted. The name becomes part of
// the test's name, so it has to be unique and made of letters and digits.
struct ReadCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

// The base fixture is already a ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ScheduleFileReading : public ScheduleFileTest,
                            public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ScheduleFileReading, ReadsTrimmedSortedLines) {
    writeBytes(GetParam().bytes);
    EXPECT_EQ(load(list), GetParam().lines);
}

// The file comes in pieces cut anywhere: in two at every place, and a byte at a time.
TEST_P(ScheduleFileReading, PiecesCutAnywhereReadAsTheWholeFile) {
    // The yardstick is the same decoder fed in one go, not the case's expected lines, so a failure
    // here points at the cutting and not at trimming or sorting.
    const std::string& bytes = GetParam().bytes;
    const std::vector<std::string> whole = decodeSchedule(bytes, yield);
    // Both ends are included: cut 0 and cut bytes.size() hand over an empty piece, which must
    // change nothing. The empty case thus still runs once, with two empty pieces.
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
        ScheduleDecoder decoder(yield);
        decoder.take(std::string_view(bytes).substr(0, cut));
        decoder.take(std::string_view(bytes).substr(cut));
        EXPECT_EQ(decoder.finish(), whole) << "cut at " << cut;
    }
    const AsciiTextOrder order;
    // Given an order, the decoder also compares neighbouring lines as they arrive, which inOrder
    // reports after finish.
    ScheduleDecoder bytewise(yield, &order);
    // The view points at the loop's own copy of the byte, which is gone after each round, so take
    // must have copied whatever it needs before it returns.
    for (const char byte : bytes) {
        bytewise.take(std::string_view(&byte, 1));
    }
    EXPECT_EQ(bytewise.finish(), whole);
    // Equal neighbours count as in order, since is_sorted fails only where a line is less than the
    // one before it. "A" followed by "a" therefore needs no sorting.
    EXPECT_EQ(bytewise.inOrder(),
              std::is_sorted(whole.begin(), whole.end(),
                             [&order](const auto& a, const auto& b) { return order.less(a, b); }));
}

// Read ahead, each line is checked against the one before as it is read, and the lines are
// sorted only when one is out of order; the window takes them as they come.
TEST_P(ScheduleFileReading, ReadingAheadGivesTheLinesInOrder) {
    writeBytes(GetParam().bytes);
    // A named object, because the result carries the address of the order it was checked with and
    // the last expectation compares that address.
    const AsciiTextOrder order;
    const ScheduleRead read = ScheduleReadAhead(files, folder(), order).take();
    EXPECT_EQ(read.lines.lines, GetParam().lines);
    EXPECT_EQ(read.lines.order, &order);
}

// The order ignores case and is stable: "b, C, a" gives "a, b, C", where raw bytes would put 'C'
// first, and "b, A, a, B" keeps A before a and b before B. CR, LF and CR LF each end a line, and a
// line of spaces counts as blank. Spaces are trimmed but tabs are not, and bytes that are not
// UTF-8 pass through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScheduleFileReading,
    ::testing::Values(
        ReadCase{"BlankLinesSkipped", "A-1\r\n\r\n   \r\nB-2\r\n\r\n", {"A-1", "B-2"}},
        ReadCase{"SpacesAroundTrimmed",
                 " 9:00 AM-Reboot-Repeat YES-Every Day \r\n\r\n",
                 {"9:00 AM-Reboot-Repeat YES-Every Day"}},
        ReadCase{"OutOfOrderSorted", "b\r\nC\r\na\r\n\r\n", {"a", "b", "C"}},
        ReadCase{"InOrderKeptAsTheyAre", "a\r\nB\r\nc\r\n\r\n", {"a", "B", "c"}},
        ReadCase{"OnlyTheFirstTwoOutOfOrder", "b\r\na\r\nc\r\n\r\n", {"a", "b", "c"}},
        ReadCase{"OnlyTheLastLineWithoutItsEndOutOfOrder", "b\r\nc\r\na", {"a", "b", "c"}},
        ReadCase{"OutOfOrderAcrossABlankLine", "b\r\n\r\na\r\n", {"a", "b"}},
        ReadCase{"EqualLinesKeepTheFilesOrder", "b\r\nA\r\na\r\nB\r\n", {"A", "a", "b", "B"}},
        ReadCase{"LastPieceWithoutLineEndIsALine", "a\r\nb", {"a", "b"}},
        ReadCase{"LineFeedsAloneEndLines", "b\na\r\nc\n\n", {"a", "b", "c"}},
        ReadCase{"OnlyLineFeeds",
                 "9:00 AM-Reboot-Repeat YES-Every Day\n7:05 AM-Lock-Repeat NO-Monday",
                 {"7:05 AM-Lock-Repeat NO-Monday", "9:00 AM-Reboot-Repeat YES-Every Day"}},
        ReadCase{"ACarriageReturnAloneEndsALine", "a\rb\r\n", {"a", "b"}},
        ReadCase{"CarriageReturnsOnly",
                 "9:00 AM-Reboot-Repeat YES-Every Day\r"
                 "7:05 AM-Lock-Repeat NO-Monday\r\r",
                 {"7:05 AM-Lock-Repeat NO-Monday", "9:00 AM-Reboot-Repeat YES-Every Day"}},
        ReadCase{"LineFeedThenCarriageReturnIsTwoLineEnds", "a\n\rb\n\r", {"a", "b"}},
        ReadCase{"TabsAreKept", "\ta\t\r\n", {"\ta\t"}},
        ReadCase{"NotUtf8KeptAsItIs", "\xe9t\xe9-\xff\xfe\r\n\r\n", {"\xe9t\xe9-\xff\xfe"}},
        ReadCase{"Empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The file is read a piece at a time; a line end may fall across two pieces.
TEST_F(ScheduleFileTest, AFileOfManyPiecesLoadsWhole) {
    std::string bytes;
    std::vector<std::string> expected;
    // Full-length lines fill the first piece until at most LongestEntryBytes are left before its
    // final byte, so the 'z' line that closes the gap is no longer than an entry may be and is not
    // cut short. The fill must not pass ReadPieceSize - 1, since the gap is an unsigned
    // difference.
    while (bytes.size() < ReadPieceSize - 1 - LongestEntryBytes) {
        const std::string line(LongestEntryBytes, static_cast<char>('a' + expected.size()));
        bytes.append(line).append("\r\n");
        expected.push_back(line);
    }
    // Its CR ends the first piece, its LF starts the next.
    const std::string last(ReadPieceSize - 1 - bytes.size(), 'z');
    bytes.append(last).append("\r\n");
    expected.push_back(last);
    // Starting at 100000 keeps each number at six digits, so text order and number order agree.
    // With its line end each line takes 37 bytes, 185,000 in all, which carries the file over
    // several pieces.
    for (int i = 0; i < 5000; ++i) {
        const std::string line = "b" + std::to_string(100000 + i) + "-Reboot-Repeat YES-Every Day";
        bytes.append(line).append("\r\n");
        expected.push_back(line);
    }
    bytes.append("\r\n");
    ASSERT_GT(bytes.size(), 3 * ReadPieceSize);
    writeBytes(bytes);
    // The expected lines were collected in file order, with the 'z' line ahead of the "b1..."
    // lines, so a list has to sort them before the comparison.
    ScheduleList inOrder;
    inOrder.addAll(expected);
    // Compared inside EXPECT_TRUE so that a mismatch does not print thousands of lines.
    EXPECT_TRUE(load(list) == inOrder.lines());
    EXPECT_EQ(files.readAll(path()), bytes);
}

TEST_F(ScheduleFileTest, AMissingFileLoadsNothingAndIsNotCreated) {
    EXPECT_TRUE(load(list).empty());
    EXPECT_FALSE(std::filesystem::exists(path()));
}

// A large schedule is read on a thread of its own while the window is made; what it gives must
// be what loading the file gives, line ends, spaces, blank lines and order alike.
TEST_F(ScheduleFileTest, ReadingAheadGivesWhatLoadingGives) {
    std::string bytes = "  \r\n";
    for (int i = 0; i < 3000; ++i) {
        // 7919 and 3000 share no factor, so the product visits every value from 0 to 2999 once, in
        // a scrambled order. For i = 1 it gives 1919, hence "12:29 PM". The text repeats every 300
        // values, so each line occurs ten times and equal lines are covered too.
        const int shuffled = (i * 7919) % 3000;
        bytes += std::to_string(1 + shuffled % 12) + ":" + std::to_string(10 + shuffled % 50) +
                 (shuffled % 2 ? " PM" : " AM") + "-Reboot-Repeat YES-Every Day";
        // The three kinds of line end take turns, and the CR LF one has two spaces before it that
        // must be trimmed away.
        bytes += i % 3 == 0 ? "\n" : i % 3 == 1 ? "\r" : "  \r\n";
    }
    writeBytes(bytes + "\r\n\r\nlast line without an end");
    const std::vector<std::string> loaded = load(list);
    // The 3000 generated lines and the last one without an end; the blank lines at the front and
    // near the end do not count.
    ASSERT_EQ(loaded.size(), 3001U);
    // The temporary order lives until the whole expression is done, which covers both the reading
    // and the comparison.
    EXPECT_EQ(ScheduleReadAhead(files, folder(), AsciiTextOrder()).take().lines.lines, loaded);
    EXPECT_EQ(files.sizeOf(path()), bytesOnDisk().size());
}

TEST_F(ScheduleFileTest, ReadingAheadAMissingFileGivesNothingAndCreatesNothing) {
    EXPECT_TRUE(ScheduleReadAhead(files, folder(), AsciiTextOrder()).take().lines.lines.empty());
    EXPECT_FALSE(files.sizeOf(path()));
    // Reading takes no turn among writers that would show on disk: no lock file or temporary
    // appears either.
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(ScheduleFileTest, WhatIsReadIsWrittenBackByteForByte) {
    // Already in the form a save produces: sorted ('1' is below byte 0xE9), CR LF after each line
    // and one more at the end. Other input would be rewritten and could not compare equal.
    const std::string canonical = "10:30 PM-Reboot-Repeat YES-Every Day\r\n"
                                  "\xe9t\xe9 \x80-Reboot-Repeat NO-Lundi\r\n\r\n";
    writeBytes(canonical);
    load(list);
    ASSERT_TRUE(file.SetFileData(list));
    EXPECT_EQ(bytesOnDisk(), canonical);
}

TEST_F(ScheduleFileTest, AHandEditedFileIsWrittenBackWhole) {
    writeBytes("10:30 PM-Reboot-Repeat YES-Every Day\n7:05 AM-Lock-Repeat NO-Monday");
    load(list);
    ASSERT_TRUE(file.SetFileData(list));
    EXPECT_EQ(bytesOnDisk(), "10:30 PM-Reboot-Repeat YES-Every Day\r\n"
                             "7:05 AM-Lock-Repeat NO-Monday\r\n\r\n");
}

// A click may add an entry while a save walks the list; the file must not get a mixture.
TEST_F(ScheduleFileTest, AnEntryAddedWhileSavingIsSavedWithTheRest) {
    // The save calls yield as it walks, and the hook uses its second call to change the list and
    // save again from inside. A walk that simply went on at index 2 would find B there again,
    // because "0" pushed every line up by one, and would write A, B, B, C.
    list.add("A");
    list.add("B");
    list.add("C");
    bool added = false;
    yield.onYield = [&] {
        if (!added && yield.yields == 2) {
            // Set before the nested save, which yields through this same hook and must not add the
            // line again.
            added = true;
            list.add("0"); // before the lines already walked
            file.SetFileData(list);
        }
    };
    ASSERT_TRUE(file.SetFileData(list));
    EXPECT_EQ(bytesOnDisk(), "0\r\nA\r\nB\r\nC\r\n\r\n");
}

TEST_F(ScheduleFileTest, ReadsAddToWhatTheListHolds) {
    list.add("m");
    writeBytes("z\r\na\r\n\r\n");
    EXPECT_EQ(load(list), (std::vector<std::string>{"a", "m", "z"}));
}

// Two windows (or a window and the service) on one schedule: each save keeps the other's.
TEST_F(ScheduleFileTest, TwoWritersEachAddingALineLeaveBothInTheFile) {
    ScheduleList otherList;
    ScheduleFile other{files, yield, dir.path()};
    // Both lists are loaded before either save, so the second writer's list knows nothing of "a"
    // when it saves. Its save has to take in the file's present lines and apply its own change to
    // them.
    load(list);
    other.GetFileData(otherList);
    ASSERT_TRUE(file.save(list, {LineChange::Kind::Add, "a"}, IfNotSaved::KeepForNextSave));
    ASSERT_TRUE(other.save(otherList, {LineChange::Kind::Add, "b"}, IfNotSaved::KeepForNextSave));
    EXPECT_EQ(bytesOnDisk(), "a\r\nb\r\n\r\n");
    EXPECT_EQ(otherList.lines(), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(file.refresh(list));
    EXPECT_EQ(list.lines(), (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(file.refresh(list)) << "read again only when changed";
}

// What could not be saved stays in the list, goes into the next save, and a refresh keeps it.
TEST_F(ScheduleFileTest, AChangeThatCouldNotBeSavedGoesIntoTheNextSave) {
    writeBytes("old\r\n\r\n");
    load(list);
    // A folder under the schedule's name makes both reading and replacing the file fail, whoever
    // runs the test.
    ASSERT_TRUE(std::filesystem::remove(path()));
    ASSERT_TRUE(std::filesystem::create_directory(path()));
    EXPECT_FALSE(file.save(list, {LineChange::Kind::Add, "kept"}, IfNotSaved::KeepForNextSave));
    EXPECT_FALSE(
        file.save(list, {LineChange::Kind::RemoveOne, "old"}, IfNotSaved::KeepForNextSave));
    EXPECT_FALSE(file.save(list, {LineChange::Kind::Add, "undone"}, IfNotSaved::Undo));
    // Two changes wait for the next save, adding "kept" and removing "old", and the list shows
    // both. "undone" was asked for with Undo, so its failure took it out again.
    EXPECT_EQ(list.lines(), std::vector<std::string>{"kept"});

    // This removes the folder only if it is empty, so it also shows that the failed saves put
    // nothing inside.
    ASSERT_TRUE(std::filesystem::remove(path()));
    writeBytes("old\r\nother\r\n\r\n");
    // The file again holds "old" and a new line, "other". The waiting changes are applied on top
    // of what is read, so "old" goes, "kept" stays and "other" is taken in.
    EXPECT_TRUE(file.refresh(list));
    EXPECT_EQ(list.lines(), (std::vector<std::string>{"kept", "other"}));
    ASSERT_TRUE(file.save(list, {LineChange::Kind::Add, "new"}, IfNotSaved::KeepForNextSave));
    EXPECT_EQ(bytesOnDisk(), "kept\r\nnew\r\nother\r\n\r\n");
    EXPECT_EQ(list.lines(), (std::vector<std::string>{"kept", "new", "other"}));
}

// Of a line no entry could be, only its start is held; it still reads as too long.
TEST_F(ScheduleFileTest, ALineLongerThanAnyEntryIsCutShortAndReported) {
    const std::string entry = "1:00 AM-Reboot-Repeat YES-Monday";
    const std::string before = "0:30 AM-Reboot-Repeat YES-Monday";
    // The longest entry allowed, one byte more, and a line that spans several pieces.
    for (const std::size_t size : {LongestEntryBytes, LongestEntryBytes + 1, 3 * ReadPieceSize}) {
        SCOPED_TRACE(size);
        const std::string line = entry + std::string(size - entry.size(), 'x');
        writeBytes(line + "\r\n" + before + "\r\n");
        ScheduleList read;
        // Two lines, so the rest of an overlong line is skipped up to its line end and the next
        // line is read whole. That next line sorts first because '0' is less than '1'.
        ASSERT_EQ(load(read).size(), 2u);
        EXPECT_EQ(read.at(0), before);
        const std::string& kept = read.at(1);
        // One byte beyond the limit is kept on purpose: it is what lets entryFault tell a cut line
        // from one that just fits.
        EXPECT_EQ(kept.size(), std::min(size, LongestEntryBytes + 1));
        EXPECT_EQ(kept, line.substr(0, kept.size()));
        EXPECT_EQ(entryFault(kept).has_value(), size > LongestEntryBytes);
    }
}

#ifndef _WIN32
// Another writer keeps its turn: the save waits a little for it, and is told when it lasts.
TEST_F(ScheduleFileTest, ASaveWaitsForAnotherWritersTurn) {
    load(list);
    const std::string lock = dir.filePath("lullmark-writers.lock");
    // A flock belongs to the opened file and not to the process, so this second opening of the
    // lock file holds off the save as another program would.
    const int held = ::open(lock.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    ::testing::internal::CaptureStderr();
    // With Undo the refused "a" leaves the list, which is why the later save writes "b" alone.
    const SaveOutcome kept = file.save(list, {LineChange::Kind::Add, "a"}, IfNotSaved::Undo);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(kept.failure, "another Lullmark program has been saving it for seconds; try again");
    EXPECT_EQ(bytesOnDisk(), "<missing>");

    std::thread giveBack([held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::flock(held, LOCK_UN);
    });
    // EXPECT and not ASSERT: an early return here would destroy a thread that was not joined and
    // end the whole test program.
    EXPECT_TRUE(file.save(list, {LineChange::Kind::Add, "b"}, IfNotSaved::Undo));
    // The thread unlocks through the same descriptor, so it must be done before the descriptor is
    // closed.
    giveBack.join();
    ::close(held);
    EXPECT_EQ(bytesOnDisk(), "b\r\n\r\n");
}

// A schedule that cannot be read is never replaced by what little the program knows of it.
TEST_F(ScheduleFileTest, AFileThatCannotBeReadIsNotSavedOver) {
    writeBytes("secret\r\n\r\n");
    // Write permission without read permission, in a folder open to all: the one thing in the way
    // of the save is that the present schedule cannot be read.
    ASSERT_EQ(chmod(path().c_str(), 0200), 0);
    ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(seteuid(65534), 0) << "root reads anything: save as nobody";
    }
    ::testing::internal::CaptureStderr();
    const SaveOutcome outcome = file.save(list, {LineChange::Kind::Add, "a"}, IfNotSaved::Undo);
    ::testing::internal::GetCapturedStderr();
    // Root has to be taken back before the modes are restored, since another user may not change
    // them. The modes must be back before bytesOnDisk can read the file.
    if (root) {
        ASSERT_EQ(seteuid(0), 0);
    }
    chmod(dir.path().c_str(), 0755);
    chmod(path().c_str(), 0644);
    EXPECT_EQ(outcome.failure,
              "the schedule there cannot be read, and saving over it would lose it");
    EXPECT_EQ(bytesOnDisk(), "secret\r\n\r\n");
}
#endif

#ifndef _WIN32
// Saving into a folder the program may not write to leaves the old schedule whole.
TEST_F(ScheduleFileTest, AReadOnlyFolderKeepsTheOldFile) {
    writeBytes("old\r\n\r\n");
    list.add("new");
    // Without write permission on the folder no new file can be made in it or moved over the old
    // one.
    ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(seteuid(65534), 0) << "root writes anywhere: save as nobody";
    }
    ::testing::internal::CaptureStderr();
    const bool saved = file.SetFileData(list);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    if (root) {
        ASSERT_EQ(seteuid(0), 0);
    }
    chmod(dir.path().c_str(), 0755);

    EXPECT_FALSE(saved);
    EXPECT_EQ(bytesOnDisk(), "old\r\n\r\n");
    EXPECT_EQ(list.lines(), std::vector<std::string>{"new"}) << "the list keeps the change";
    // Searching backwards from position 0 can match only there, so this asks whether the message
    // starts with these words. The newline count then holds it to a single line.
    EXPECT_EQ(errors.rfind("lullmark: could not save the schedule to " + folder(), 0), 0u)
        << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1);
}

// A file made read-only is not saved over, though its folder would let anyone replace it.
TEST_F(ScheduleFileTest, AReadOnlyFileIsNotSavedOver) {
    writeBytes("old\r\n\r\n");
    list.add("new");
    ASSERT_EQ(chmod(path().c_str(), 0444), 0);
    ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(seteuid(65534), 0) << "root writes anywhere: save as nobody";
    }
    ::testing::internal::CaptureStderr();
    const SaveOutcome outcome = file.SetFileData(list);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    if (root) {
        ASSERT_EQ(seteuid(0), 0);
    }
    chmod(dir.path().c_str(), 0755);

    // The system's own words for the refusal are handed on as the reason.
    EXPECT_EQ(outcome.failure, "Permission denied");
    EXPECT_EQ(bytesOnDisk(), "old\r\n\r\n");
    // Neither a temporary nor a lock file stays behind after the refusal.
    EXPECT_EQ(leftovers(), std::vector<std::string>{"rebootdata.qv"});
    EXPECT_FALSE(errors.empty());
}

// A write that fails half-way (here: the file size limit) leaves the old schedule whole.
TEST_F(ScheduleFileTest, AWriteFailingHalfWayKeepsTheOldFile) {
    writeBytes("old\r\n\r\n");
    // Each line takes at least 39 bytes with its end, so the schedule comes to more than 78,000
    // bytes, far above the limit of 4096 set below.
    for (int i = 0; i < 2000; ++i) {
        list.add("9:05 PM-Reboot-Repeat YES-Every Day " + std::to_string(i));
    }
    // By default this signal ends the process when a write passes the size limit. Ignored, it lets
    // the write fail with an error that the save can handle.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit small = previous;
    // Only the soft limit is lowered, because a process without privileges could not raise the
    // hard one again.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    ::testing::internal::CaptureStderr();
    const bool saved = file.SetFileData(list);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(bytesOnDisk(), "old\r\n\r\n");
    EXPECT_EQ(leftovers(), std::vector<std::string>{"rebootdata.qv"}) << "no temporary left";
    EXPECT_FALSE(errors.empty());
}
#endif

TEST_F(ScheduleFileTest, YieldsOncePerLineBothWays) {
    writeBytes("a\r\n\r\nb\r\n\r\n");
    load(list);
    // The four line ends split the text into "a", a blank, "b", a blank and an empty rest: five
    // pieces, four yields.
    EXPECT_EQ(yield.yields, 4) << "one for each piece but the last";
    yield.yields = 0;
    file.SetFileData(list);
    EXPECT_EQ(yield.yields, 2);
}

} // namespace
} // namespace lullmark
