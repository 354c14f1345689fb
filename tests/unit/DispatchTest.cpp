/*
 * Drives ScheduledDispatch::RunAction against a recording power system and a real schedule file.
 * The tests cover how the action text picks a request, how the repeat text decides whether the
 * entry is removed, and the order of the two: a run-once entry must be out of the list and the
 * file before the power request goes out. If that save fails, no request is made. The fixture's
 * list, file and settings are shared with the dispatch, so a test reads the results straight from
 * them.
 */
#include "unit/DispatchFixture.h"

namespace lullmark {
namespace {

using DispatchTest = DispatchFixture;

// The calls are listed in the order the power system must receive them; an empty list means that
// nothing is requested.
struct ActionCase {
    const char* action;
    std::vector<std::string> calls;
};

class DispatchActions : public DispatchTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(DispatchActions, TheFirstActionWordFoundDecides) {
    dispatch.RunAction(GetParam().action, "Repeat YES", "x");
    EXPECT_EQ(power.calls, GetParam().calls);
}

// Force adds 4 to the exit number, as in 2 to 6 or 0 to 4, while locking takes neither the
// privilege nor force. "ShutDown then REBOOT" gives exit 2, so the order in which the words are
// tried decides, not their place in the text. "reboot, forcefully" shows that case and surrounding
// text do not matter. An unknown word requests nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, DispatchActions,
    ::testing::Values(ActionCase{"Reboot", {"privilege", "exit 2"}},
                      ActionCase{"Force Reboot", {"privilege", "exit 6"}},
                      ActionCase{"LogOff", {"privilege", "exit 0"}},
                      ActionCase{"Force LogOff", {"privilege", "exit 4"}},
                      ActionCase{"ShutDown", {"privilege", "exit 1"}},
                      ActionCase{"Force ShutDown", {"privilege", "exit 5"}},
                      ActionCase{"LockWorkStation", {"lock"}},
                      ActionCase{"Force LockWorkStation", {"lock"}},
                      ActionCase{"ShutDown then REBOOT", {"privilege", "exit 2"}},
                      ActionCase{"reboot, forcefully", {"privilege", "exit 6"}},
                      ActionCase{"Hibernate", {}}, ActionCase{"", {}}));

TEST_F(DispatchTest, ARunOnceEntryLeavesListAndFileBeforeItsRequest) {
    const std::string entry = "9:05 PM-Force Reboot-Repeat NO-Every Day";
    addSaved({entry, entry, "9:05 PM-force reboot-Repeat NO-Every Day",
              "1:00 AM-Reboot-Repeat YES-Every Day", "9:05 PM-force reboot-repeat no-every day"});
    std::string fileAtRequest;
    // Reads the file while the request is being made, since a look afterwards could not tell which
    // came first. The empty check keeps the bytes of the first call.
    power.onRequest = [&] {
        if (fileAtRequest.empty()) {
            fileAtRequest = bytesOnDisk();
        }
    };

    dispatch.RunAction("Force Reboot", "Repeat NO", entry);

    EXPECT_EQ(list.lines(), (std::vector<std::string>{"1:00 AM-Reboot-Repeat YES-Every Day",
                                                      "9:05 PM-force reboot-Repeat NO-Every Day",
                                                      "9:05 PM-force reboot-repeat no-every day"}))
        << "both equal lines go; lines differing in case stay";
    EXPECT_EQ(fileAtRequest, "1:00 AM-Reboot-Repeat YES-Every Day\r\n"
                             "9:05 PM-force reboot-Repeat NO-Every Day\r\n"
                             "9:05 PM-force reboot-repeat no-every day\r\n\r\n");
    EXPECT_EQ(power.calls, (std::vector<std::string>{"privilege", "exit 6"}));
    // Two equal lines were removed, but their shared settings key is removed once.
    EXPECT_EQ(settings.removals, std::vector<std::string>{"items/" + entry});
}

struct RepeatCase {
    const char* repeat;
    bool runOnce;
};

class DispatchRepeat : public DispatchTest, public ::testing::WithParamInterface<RepeatCase> {};

// The action runs in each case; only the removal differs. With its one line gone the file holds
// just the closing CRLF, otherwise "e" and the closing empty line.
TEST_P(DispatchRepeat, OnlyRepeatNoInAnyCaseRunsOnce) {
    addSaved({"e"});
    dispatch.RunAction("LogOff", GetParam().repeat, "e");
    EXPECT_EQ(list.count(), GetParam().runOnce ? 0 : 1);
    EXPECT_EQ(bytesOnDisk(), GetParam().runOnce ? "\r\n" : "e\r\n\r\n");
    EXPECT_EQ(power.calls, (std::vector<std::string>{"privilege", "exit 0"}));
}

// The text must equal "Repeat NO" apart from case. A blank before or after it makes the entry a
// repeating one, which stays.
INSTANTIATE_TEST_SUITE_P(Cases, DispatchRepeat,
                         ::testing::Values(RepeatCase{"Repeat NO", true},
                                           RepeatCase{"REPEAT no", true},
                                           RepeatCase{"Repeat NO ", false},
                                           RepeatCase{" Repeat NO", false},
                                           RepeatCase{"Repeat YES", false},
                                           RepeatCase{"repeat yes", false}, RepeatCase{"", false}));

// Carried out, it would stay in the file and run again at every start: once became daily.
TEST_F(DispatchTest, ARunOnceEntryThatCannotLeaveTheFileIsNotCarriedOutAndStays) {
    blockSaving();
    const std::string entry = "9:05 PM-Reboot-Repeat NO-Every Day";
    // Added straight to the list, because the blocked file can take no save. Two copies show that
    // a failed removal puts back every one.
    list.add(entry);
    list.add(entry);
    const SaveOutcome outcome = dispatch.RunAction("Reboot", "Repeat NO", entry);
    EXPECT_FALSE(outcome);
    EXPECT_TRUE(power.calls.empty());
    EXPECT_EQ(list.lines(), std::vector<std::string>(2, entry));
    EXPECT_TRUE(settings.removals.empty());

    // A repeating entry needs no removal and so no save, which is why it runs although the file is
    // still blocked.
    EXPECT_TRUE(dispatch.RunAction("Reboot", "Repeat YES", entry)) << "nothing to save";
    EXPECT_EQ(power.calls, (std::vector<std::string>{"privilege", "exit 2"}));
}

TEST_F(DispatchTest, AnEntryAlreadyGoneStillRunsAndWritesNothing) {
    addSaved({"other"});
    const std::string before = bytesOnDisk();
    // The bytes alone could not reveal a rewrite with the same content, so the modification time
    // is compared as well.
    const auto modified = std::filesystem::last_write_time(file.path());
    dispatch.RunAction("Reboot", "Repeat NO", "gone");
    EXPECT_EQ(list.lines(), std::vector<std::string>{"other"});
    EXPECT_EQ(bytesOnDisk(), before);
    EXPECT_EQ(std::filesystem::last_write_time(file.path()), modified) << "nothing to write";
    EXPECT_EQ(power.calls, (std::vector<std::string>{"privilege", "exit 2"}));
}

// Another writer (a window, a hand edit) changed the file since this list was read: the run-once
// entry leaves the file as it is now, and the other change stays.
TEST_F(DispatchTest, ARunOnceRemovalKeepsWhatAnotherWriterChanged) {
    addSaved({"a", "b", "b", "c"});
    ScheduleList otherList;
    ScheduleFile other{files, yield, dir.path()};
    // The second list is read from the file first, so its changes start from a, b, b, c and leave
    // a, b, b, d on disk, while the first list still holds c.
    other.GetFileData(otherList);
    ASSERT_TRUE(other.save(otherList, {LineChange::Kind::RemoveOne, "c"}, IfNotSaved::Undo));
    ASSERT_TRUE(other.save(otherList, {LineChange::Kind::Add, "d"}, IfNotSaved::Undo));

    EXPECT_TRUE(dispatch.RunAction("Reboot", "Repeat NO", "b"));
    // Both copies of b go, c stays gone and d is taken over, so the first list now matches the
    // file.
    EXPECT_EQ(list.lines(), (std::vector<std::string>{"a", "d"}));
    EXPECT_EQ(bytesOnDisk(), "a\r\nd\r\n\r\n");
}

} // namespace
} // namespace lullmark
