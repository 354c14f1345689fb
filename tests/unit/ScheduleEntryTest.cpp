/*
 * Checks the text form of a schedule entry in both directions, and the order in which a list keeps
 * such lines. Composing joins the time, the action text and the day with hyphens; EntryReader
 * finds each field again by its position between them, so a stray hyphen moves what follows.
 * ScheduleList takes lines singly, as a batch, or as a batch already put in order, and the tests
 * hold these ways to the order its TextOrder gives.
 */
#include "schedule/ScheduleEntry.h"
#include "schedule/ScheduleList.h"

#include <gtest/gtest.h>

namespace lullmark {
namespace {

struct ComposeCase {
    PowerAction action;
    bool force;
    bool runOnce;
    // Text and not a number, so that what was typed is kept: "05" keeps its zero.
    const char* hour;
    const char* minute;
    const char* meridiem;
    const char* day;
    const char* line;
};

class ComposeTable : public ::testing::TestWithParam<ComposeCase> {};

TEST_P(ComposeTable, ComposesTheLineAndReadsItBack) {
    const ComposeCase& c = GetParam();
    const std::string line = composeEntry(c.hour, c.minute, c.meridiem,
                                          composeActionText(c.action, c.force, c.runOnce), c.day);
    EXPECT_EQ(line, c.line);

    // "7:05 AM-Force LogOff-Repeat NO-Monday" splits into four fields, and the first splits again
    // at the colon and the space. The word Force stays part of the action field.
    const EntryReader reader(line);
    EXPECT_EQ(reader.hour(), c.hour);
    EXPECT_EQ(reader.minute(), c.minute);
    EXPECT_EQ(reader.meridiem(), c.meridiem);
    EXPECT_EQ(reader.action(), (c.force ? "Force " : "") + std::string(actionWord(c.action)));
    EXPECT_EQ(reader.repeat(), c.runOnce ? "Repeat NO" : "Repeat YES");
    EXPECT_EQ(reader.day(), c.day);
}

// The last case shows that composing does not judge its input: hour 25, a one-digit minute and a
// small "pm" go through unchanged. Its empty day leaves the line ending in a hyphen, and reads
// back as an empty field, not a missing one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComposeTable,
    ::testing::Values(ComposeCase{PowerAction::Reboot, false, false, "10", "30", "PM", "Every Day",
                                  "10:30 PM-Reboot-Repeat YES-Every Day"},
                      ComposeCase{PowerAction::LogOff, true, true, "7", "05", "AM", "Monday",
                                  "7:05 AM-Force LogOff-Repeat NO-Monday"},
                      ComposeCase{PowerAction::ShutDown, false, false, "12", "00", "AM", "Saturday",
                                  "12:00 AM-ShutDown-Repeat YES-Saturday"},
                      ComposeCase{PowerAction::LockWorkStation, true, true, "1", "45", "PM",
                                  "Sunday", "1:45 PM-Force LockWorkStation-Repeat NO-Sunday"},
                      ComposeCase{PowerAction::Reboot, false, true, "25", "5", "pm", "",
                                  "25:5 pm-Reboot-Repeat NO-"}));

TEST(EntryReader, ADashTypedIntoAPieceShiftsTheFields) {
    // The day is the fourth field, whatever follows it: "Every" is fourth here and "Day" a fifth
    // that day() leaves out.
    const EntryReader reader("9:05 PM-Reboot-Repeat YES-Every-Day");
    EXPECT_EQ(reader.day(), "Every");
    // The first field is now "9" and ":05 PM" the second, so each later field is one place further
    // on and "Repeat YES" stands where the day is read.
    const EntryReader typedHour("9-:05 PM-Reboot-Repeat YES-Every Day");
    EXPECT_EQ(typedHour.time(), "9");
    EXPECT_EQ(typedHour.day(), "Repeat YES");
}

TEST(EntryReader, AMissingFieldOrPieceIsAReportedFailure) {
    // Making the reader does not throw. The failure comes when the absent field is asked for, and
    // the fields before it can still be read.
    const EntryReader threeFields("9:05 PM-Reboot-Repeat YES");
    EXPECT_EQ(threeFields.repeat(), "Repeat YES");
    EXPECT_THROW((void)threeFields.day(), EntryReadError);

    const EntryReader noMeridiem("9:05-Reboot-Repeat YES-Every Day");
    EXPECT_EQ(noMeridiem.minute(), "05");
    try {
        (void)noMeridiem.meridiem();
        FAIL() << "a missing meridiem must fail";
    } catch (const EntryReadError& error) {
        EXPECT_EQ(error.number(), 9);
        EXPECT_NE(std::string(error.what()).find("9:05-Reboot-Repeat YES-Every Day"),
                  std::string::npos);
    }
    // Even an empty line has one empty field, so the hour is "" while the minute, which needs a
    // colon before it, is missing.
    const EntryReader empty("");
    EXPECT_EQ(empty.hour(), "");
    EXPECT_THROW((void)empty.minute(), EntryReadError);
}

// Adds the lines singly; the batch test below takes this result as its reference.
std::vector<std::string> addedInOrder(const std::vector<std::string>& lines) {
    ScheduleList list;
    for (const auto& line : lines) {
        list.add(line);
    }
    return list.lines();
}

// Characters decide, not numbers: '1' comes before '2' and '9', so 10:00 PM leads although it is
// the latest time of the four.
TEST(ScheduleList, OrdersByTextIgnoringCaseNotByTime) {
    EXPECT_EQ(addedInOrder(
                  {"9:00 AM-Reboot-Repeat YES-Every Day", "10:00 PM-Reboot-Repeat YES-Every Day",
                   "12:00 AM-Reboot-Repeat YES-Every Day", "2:00 AM-Reboot-Repeat YES-Every Day"}),
              (std::vector<std::string>{
                  "10:00 PM-Reboot-Repeat YES-Every Day", "12:00 AM-Reboot-Repeat YES-Every Day",
                  "2:00 AM-Reboot-Repeat YES-Every Day", "9:00 AM-Reboot-Repeat YES-Every Day"}));
    EXPECT_EQ(addedInOrder({"b", "A", "a", "B", "a"}),
              (std::vector<std::string>{"A", "a", "a", "b", "B"}))
        << "lines equal but for case keep the order they came in";
}

TEST(ScheduleList, AddingAllAtOnceGivesTheSameOrderAsOneByOne) {
    const std::vector<std::string> lines{"x", "B", "a", "b", "A", "\xff", "c", "a"};
    ScheduleList list;
    // The list already holds lines when the batch arrives. Its "A" must stay ahead of the equal
    // "a" from the batch, as it would if they were added one by one.
    list.add("b");
    list.add("A");
    list.addAll(lines);
    std::vector<std::string> oneByOne{"b", "A"};
    oneByOne.insert(oneByOne.end(), lines.begin(), lines.end());
    EXPECT_EQ(list.lines(), addedInOrder(oneByOne));
}

// Counts comparisons; `reversed` turns the order round.
class CountingOrder : public TextOrder {
public:
    explicit CountingOrder(bool reversed)
        : reversed_(reversed) {}
    bool less(std::string_view a, std::string_view b) const override {
        ++comparisons;
        // Turned round by swapping the arguments. Negating the result would call equal lines less
        // than each other, which breaks the strict order that sorting needs.
        return reversed_ ? ascii_.less(b, a) : ascii_.less(a, b);
    }
    // Mutable because less is const and still has to count.
    mutable int comparisons = 0;

private:
    bool reversed_;
    AsciiTextOrder ascii_;
};

// Lines read and ordered beside the window are not compared again when they join the list;
// lines ordered for another order are.
TEST(ScheduleList, LinesAlreadyInItsOrderAreTakenAsTheyAre) {
    const std::vector<std::string> lines{"c", "A", "b"};
    CountingOrder order(false);
    OrderedLines ordered = putInOrder(lines, order);
    // Putting the lines in order has already cost comparisons; from here on just those made by
    // joining the list count.
    order.comparisons = 0;
    // The list starts empty, so there are no lines of its own that the new ones would have to be
    // compared with.
    ScheduleList list(order);
    list.addAll(std::move(ordered));
    EXPECT_EQ(list.lines(), (std::vector<std::string>{"A", "b", "c"}));
    EXPECT_EQ(order.comparisons, 0);

    const CountingOrder reversed(true);
    ScheduleList backwards(reversed);
    // These lines arrive as A, b, c, which is backwards for this list. Taken as they are they
    // would stay so; the expected c, b, A shows that they were ordered anew.
    backwards.addAll(putInOrder(lines, order));
    EXPECT_EQ(backwards.lines(), (std::vector<std::string>{"c", "b", "A"}));
}

} // namespace
} // namespace lullmark
