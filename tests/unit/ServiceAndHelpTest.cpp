/*
 * Drives the service setup, the wait in seconds and the help menu through fakes, so no real box,
 * program or browser is involved. A test queues its answers and sets how the launcher and the
 * clock behave, makes the click, then reads back the boxes shown, the programs started and the
 * stored flag. Time passes only as the fake clock is moved, which is what ends a wait or brings on
 * the time limit. Code hung on the yield's onWait runs in the middle of a wait, and so stands for
 * events that reach the window while a script is running.
 */
#include "fakes/Fakes.h"
#include "help/HelpAbout.h"
#include "platform/Product.h"
#include "service/ServiceSetup.h"
#include "service/WaitSeconds.h"

#include <gtest/gtest.h>

namespace lullmark {
namespace {

const char* const InstallQuestion = "The service is currently not installed. Would you like to "
                                    "install the server for Lullmark now?";
const char* const RemoveQuestion =
    "The service is already installed. Would you like to remove the service for Lullmark now?";
#ifdef _WIN32
// Only the text of the platform being built is compiled in, so each wording is checked on its own
// platform alone.
const char* const Installed = "The Service has been installed. You can modify the service options "
                              "in the Control Pannel -> Administrative Tools -> Services \r\n"
                              "The service name is Lullmark";
#else
const char* const Installed = "The Service has been installed. You can see how the service is "
                              "doing with systemctl --user status lullmark \r\n"
                              "The service name is Lullmark";
#endif
const char* const Removed = "The Service has been removed.";

// A file in the stored folder, joined as the platform joins paths.
std::string inFolder(const std::string& folder, const std::string& name) {
    return folder + std::string(product::PathSeparator) + name;
}

// The setup works on the fakes themselves, so a test may still change them after the fixture is
// built. They are declared before it because members are built in that order.
class ServiceSetupTest : public ::testing::Test {
protected:
    ServiceSetupTest() {
        // The space in the folder name is deliberate: the path of the batch file must reach the
        // launcher whole.
        settings.set("Location", "Path", "/opt/my programs/lullmark");
        // Each reading moves the clock on by a second, so a wait that watches the clock comes to
        // an end without real time passing.
        clock.secondsPerReading = 1;
    }
    std::vector<std::string> prompts() const {
        std::vector<std::string> out;
        for (const auto& box : boxes.shown) {
            out.push_back(box.prompt);
        }
        return out;
    }

    fakes::SettingsStore settings;
    fakes::MessageBoxes boxes;
    fakes::Launcher launcher;
    fakes::Clock clock;
    fakes::EventYield yield;
    ServiceSetup setup{settings, boxes, launcher, clock, yield};
};

// One click on Set Service: the flag and answer it starts from, then the question, programs, flag
// and confirmation it must lead to. A flagAfter of "<absent>" is what the fake store returns for a
// key that was never written.
struct ServiceCase {
    const char* flag; // nullptr: never stored
    Answer answer;
    const char* question;
    std::vector<std::string> programs;
    const char* flagAfter;
    const char* confirmation; // nullptr: none
};

class ServiceSetupTable : public ServiceSetupTest,
                          public ::testing::WithParamInterface<ServiceCase> {};

TEST_P(ServiceSetupTable, AsksStartsTheBatchFileWaitsThenFlipsTheFlag) {
    const ServiceCase& c = GetParam();
    if (c.flag) {
        settings.set("Options", "Service", c.flag);
    }
    // One answer is enough for two boxes, since the confirmation has only an Ok button.
    boxes.answers = {c.answer};
    setup.SetServiceM_Click();

    // Stops the test here when no box was shown, since the next lines index the first one.
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown[0].prompt, c.question);
    EXPECT_EQ(boxes.shown[0].buttons, Buttons::YesNo);
    EXPECT_EQ(boxes.shown[0].title, "Lullmark - Lullmark Software");
    EXPECT_EQ(launcher.programs, c.programs);
    // The flag was stored under "Options" and "Service" and is read here in lower case, so the
    // names must match whatever their case.
    EXPECT_EQ(settings.get("options", "service"), c.flagAfter);
    if (c.confirmation) {
        ASSERT_EQ(boxes.shown.size(), 2u);
        EXPECT_EQ(boxes.shown[1].prompt, c.confirmation);
        EXPECT_EQ(boxes.shown[1].buttons, Buttons::Ok);
        EXPECT_EQ(boxes.shown[1].title, "Lullmark 2.1");
    } else {
        EXPECT_EQ(boxes.shown.size(), 1u);
    }
}

const std::vector<std::string> Install{inFolder("/opt/my programs/lullmark", "installs.bat")};
const std::vector<std::string> Remove{inFolder("/opt/my programs/lullmark", "removeit.bat")};

// The flag is read as a number, and any value but zero means installed: "-3" and "1.0" lead to the
// remove question, while "0.0", "garbage" and a missing flag lead to the install question. After a
// Yes it is written back as plain "0" or "1", so "-3" ends as "0". After a No nothing is written,
// and a missing flag stays missing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServiceSetupTable,
    ::testing::Values(ServiceCase{nullptr, Answer::Yes, InstallQuestion, Install, "1", Installed},
                      ServiceCase{"0", Answer::Yes, InstallQuestion, Install, "1", Installed},
                      ServiceCase{"0", Answer::No, InstallQuestion, {}, "0", nullptr},
                      ServiceCase{nullptr, Answer::No, InstallQuestion, {}, "<absent>", nullptr},
                      ServiceCase{"1", Answer::Yes, RemoveQuestion, Remove, "0", Removed},
                      ServiceCase{"1", Answer::No, RemoveQuestion, {}, "1", nullptr},
                      ServiceCase{"-3", Answer::Yes, RemoveQuestion, Remove, "0", Removed},
                      ServiceCase{"1.0", Answer::Yes, RemoveQuestion, Remove, "0", Removed},
                      ServiceCase{"0.0", Answer::Yes, InstallQuestion, Install, "1", Installed},
                      ServiceCase{"garbage", Answer::Yes, InstallQuestion, Install, "1",
                                  Installed}));

TEST_F(ServiceSetupTest, SpacesAroundTheStoredFolderAreDropped) {
    // Replaces the fixture's folder, again with names in lower case. The two spaces at each end
    // go, while the one inside "lull mark" belongs to the name and stays.
    settings.set("location", "path", "  /opt/lull mark  ");
    boxes.answers = {Answer::Yes};
    setup.SetServiceM_Click();
    EXPECT_EQ(launcher.programs,
              std::vector<std::string>{inFolder("/opt/lull mark", "installs.bat")});
}

TEST_F(ServiceSetupTest, ABatchFileThatCannotStartKeepsTheFlagAndSaysWhich) {
    // The launcher refuses to start any program, so there is no script to wait for and no wait may
    // take place.
    launcher.programsStart = false;
    boxes.answers = {Answer::Yes};
    setup.SetServiceM_Click();
    EXPECT_EQ(settings.get("Options", "Service"), "<absent>");
    EXPECT_EQ(prompts(), (std::vector<std::string>{
                             InstallQuestion,
                             "The file \"" + inFolder("/opt/my programs/lullmark", "installs.bat") +
                                 "\" could not be started."}));
    EXPECT_EQ(yield.waits, 0);
}

// How the script ended, as an exit code and what it printed, and the message that must come of it.
// An exit code of nullopt means that the program was ended before it could return one.
struct FailedScriptCase {
    const char* flag;
    ProgramEnd end;
    std::string message;
};

class FailedScriptTable : public ServiceSetupTest,
                          public ::testing::WithParamInterface<FailedScriptCase> {};

TEST_P(FailedScriptTable, AFailedScriptKeepsTheFlagAndSaysWhy) {
    const FailedScriptCase& c = GetParam();
    settings.set("Options", "Service", c.flag);
    launcher.programsEnd = c.end;
    // The script is still running at the first three looks, so the failure has to be picked up by
    // the polling and not straight after the start.
    launcher.looksBeforeEnd = 3;
    boxes.answers = {Answer::Yes};
    setup.SetServiceM_Click();
    // Neither a failed install nor a failed removal changes anything, so the flag keeps the value
    // it had before the click.
    EXPECT_EQ(settings.get("Options", "Service"), c.flag);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].prompt, c.message);
    EXPECT_EQ(boxes.shown[1].title, "Lullmark 2.1");
}

// The script's own words come first. Where they open with "lullmark: the service could not be
// installed: ", that part is dropped because the heading already says it, leaving "no user
// manager"; other text is shown as it is. With no output the exit code is given, and with no exit
// code either, the message says that the script was ended early.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailedScriptTable,
    ::testing::Values(
        FailedScriptCase{"0",
                         {1, "lullmark: the service could not be installed: no user manager"},
                         "The Service could not be installed.\r\nno user manager"},
        FailedScriptCase{"0",
                         {1, ""},
                         "The Service could not be installed.\r\n"
                         "installs.bat ended with exit code 1"},
        FailedScriptCase{"1",
                         {std::nullopt, ""},
                         "The Service could not be removed.\r\n"
                         "removeit.bat was ended before it finished"},
        FailedScriptCase{"1",
                         {5, "cannot remove the unit"},
                         "The Service could not be removed.\r\ncannot remove the unit"}));

TEST_F(ServiceSetupTest, AScriptThatNeverEndsIsStoppedAfterTwoMinutesAndNothingIsClaimed) {
    // With no end set the script runs on for good, so only the limit of 120 seconds on the fake
    // clock gets the click out of its wait.
    launcher.programsEnd = std::nullopt;
    boxes.answers = {Answer::Yes};
    setup.SetServiceM_Click();
    EXPECT_EQ(launcher.stops, 1);
    EXPECT_EQ(settings.get("Options", "Service"), "<absent>");
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].prompt, "The Service could not be installed.\r\ninstalls.bat did "
                                     "not finish within 120 seconds and was stopped.");
}

// A service manager that any user may ask.
class StatedService : public ServiceState {
public:
    // Empty means that the manager cannot tell, which is not the same as false: only then does the
    // stored flag decide.
    std::optional<bool> answer;
    // Empty means that nothing stands in the way of an install.
    std::optional<std::string> refusal;
    std::optional<bool> installed() override { return answer; }
    std::optional<std::string> whyNotInstallable() override { return refusal; }
};

// The service manager's word decides what Set Service offers, whatever this user's record says,
// and the record follows it; where it says nothing, the record decides as before.
TEST_F(ServiceSetupTest, TheServiceManagerSaysWhetherTheServiceIsInstalled) {
    // All the rows answer No, so a changed flag can come only from the manager's word and not from
    // an install or removal. In the first row "0" becomes "1" although the user declined to remove
    // the service.
    const struct {
        const char* flag;
        std::optional<bool> installed;
        const char* question;
        const char* flagAfter;
    } cases[] = {
        {"0", true, RemoveQuestion, "1"},          {nullptr, true, RemoveQuestion, "1"},
        {"1", false, InstallQuestion, "0"},        {"1", std::nullopt, RemoveQuestion, "1"},
        {"0", std::nullopt, InstallQuestion, "0"},
    };
    for (const auto& c : cases) {
        // Each row needs a store and boxes of its own, or the flag and prompts of the row before
        // would show in its checks. The launcher is shared, so the single check after the loop
        // covers all the rows.
        fakes::SettingsStore stored;
        stored.set("Location", "Path", "/opt/lullmark");
        if (c.flag) {
            stored.set("Options", "Service", c.flag);
        }
        fakes::MessageBoxes asked;
        asked.answers = {Answer::No};
        StatedService state;
        state.answer = c.installed;
        // The last argument is what brings in the manager's word. The fixture's own setup is built
        // without it and goes by the stored flag alone.
        ServiceSetup stated{stored, asked, launcher, clock, yield, &state};
        stated.SetServiceM_Click();
        ASSERT_EQ(asked.shown.size(), 1u);
        EXPECT_EQ(asked.shown[0].prompt, c.question) << (c.flag ? c.flag : "no flag");
        EXPECT_EQ(stored.get("Options", "Service"), c.flagAfter) << (c.flag ? c.flag : "no flag");
    }
    EXPECT_TRUE(launcher.programs.empty());
}

// The service program's own refusal, told before the batch file starts, in the program's words.
TEST_F(ServiceSetupTest, ACopyThatCannotInstallTheServiceSaysWhyAndStartsNothing) {
    StatedService state;
    state.answer = false;
    // The refusal is shown only after the user has said Yes, under the same heading as a failed
    // script and with its text unchanged.
    state.refusal = "its program must lie in a folder only administrators can change";
    ServiceSetup stated{settings, boxes, launcher, clock, yield, &state};
    boxes.answers = {Answer::Yes};
    stated.SetServiceM_Click();
    EXPECT_TRUE(launcher.programs.empty());
    EXPECT_EQ(prompts(), (std::vector<std::string>{InstallQuestion,
                                                   "The Service could not be installed.\r\nits "
                                                   "program must lie in a folder only "
                                                   "administrators can change"}));
    // The manager's false does not create a flag here, as a missing one already counts as not
    // installed.
    EXPECT_EQ(settings.get("Options", "Service"), "<absent>");
}

// Clicks run while the window waits for the script.
TEST_F(ServiceSetupTest, AClickWhileTheScriptRunsStartsNoSecondOne) {
    launcher.looksBeforeEnd = 3;
    // The second answer is there so that a nested click which did ask would also get a Yes and
    // start a second script. The checks below show that the click returns without a box.
    boxes.answers = {Answer::Yes, Answer::Yes};
    yield.onWait = [this](std::chrono::milliseconds) { setup.SetServiceM_Click(); };
    setup.SetServiceM_Click();
    EXPECT_EQ(launcher.programs.size(), 1u);
    EXPECT_EQ(prompts(), (std::vector<std::string>{InstallQuestion, Installed}));
    EXPECT_EQ(settings.get("Options", "Service"), "1");
}

TEST_F(ServiceSetupTest, TheFlagIsWrittenAfterTheScriptEnded) {
    launcher.looksBeforeEnd = 5;
    boxes.answers = {Answer::Yes};
    // The clock stands still unless the hook moves it, one second for each wait. Time thus passes
    // only through waits, and the hook sees the flag at every one of them.
    clock.secondsPerReading = 0;
    yield.onWait = [this](std::chrono::milliseconds) {
        // Writing the flag before the script has ended would claim a result that is not known yet.
        EXPECT_EQ(settings.get("Options", "Service"), "<absent>");
        ++clock.time.epochSeconds;
    };
    setup.SetServiceM_Click();
    EXPECT_EQ(settings.get("Options", "Service"), "1");
    EXPECT_GE(yield.waits, 6) << "the window handled events while the script ran";
}

// A wait of so many seconds, and the number of short sleeps it must take.
struct WaitCase {
    int seconds;
    int step; // how far the clock moves between two readings
    int waits;
};

class WaitSecondsTable : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitSecondsTable, WaitsForTheSecondsToTurnOverInShortSleeps) {
    fakes::Clock clock;
    fakes::EventYield yield;
    clock.time.epochSeconds = 1000;
    int readings = 0;
    // Every third sleep moves the clock by the step, so a wait of 2 seconds sees 1001 after three
    // sleeps and 1002 after six, then ends. The limits on the slice keep the window responsive
    // without using up the processor.
    yield.onWait = [&](std::chrono::milliseconds slice) {
        EXPECT_GT(slice.count(), 0) << "a blocking wait, not a spin";
        EXPECT_LE(slice.count(), 100);
        if (++readings % 3 == 0) {
            clock.time.epochSeconds += GetParam().step;
        }
    };
    WaitSeconds(clock, yield, static_cast<std::int16_t>(GetParam().seconds));
    EXPECT_EQ(yield.waits, GetParam().waits);
}

// Zero or negative seconds return without sleeping. A jump of an hour ends a one second wait at
// the first change, just as a step back to 999 does, so a clock that is reset cannot leave the
// program waiting.
INSTANTIATE_TEST_SUITE_P(Cases, WaitSecondsTable,
                         ::testing::Values(WaitCase{1, 1, 3}, WaitCase{2, 1, 6}, WaitCase{0, 1, 0},
                                           WaitCase{-5, 1, 0},
                                           WaitCase{1, -1, 3}, // a clock set back ends it too
                                           WaitCase{1, 3600, 3}));

// The address of the help page is handed in when the object is built, and the tests expect exactly
// that text to reach the launcher.
class HelpAboutTest : public ::testing::Test {
protected:
    fakes::MessageBoxes boxes;
    fakes::Launcher launcher;
    fakes::Clock clock;
    HelpAbout help{boxes, launcher, clock, "file:///opt/lullmark/help.html"};
};

// The prompt is compared whole, with its \r\n line ends and the one after the last line.
TEST_F(HelpAboutTest, AboutNamesTheProductAuthorAndMaker) {
    help.AboutMenu_Click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].prompt, "Lullmark 2.1\r\n\r\nWritten By: The Lullmark Team\r\n"
                                     "Email: support@lullmark.example\r\n"
                                     "Web Site: https://lullmark.example/\r\n");
    EXPECT_EQ(boxes.shown[0].title, "Lullmark 2.1 - Lullmark Software");
    EXPECT_EQ(boxes.shown[0].buttons, Buttons::Ok);
}

TEST_F(HelpAboutTest, HelpOpensThePageAtOnceOnOrdinaryDays) {
    // The days on either side of 1 April, and 4 January, which would be taken for it if month and
    // day were swapped.
    for (const auto& [month, day] : {std::pair{3, 31}, std::pair{4, 2}, std::pair{1, 4}}) {
        clock.set(2027, month, day, 12, 0);
        help.HelpMMMMM_Click();
    }
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(launcher.urls, std::vector<std::string>(3, "file:///opt/lullmark/help.html"));
}

TEST_F(HelpAboutTest, OnTheFirstOfAprilItJokesFirstWhateverTheAnswer) {
    // Both answers must lead to the same second box and the same page, so the answer decides
    // nothing.
    for (const Answer answer : {Answer::Yes, Answer::No}) {
        boxes.shown.clear();
        launcher.urls.clear();
        boxes.answers = {answer};
        // Midnight is the first minute of the day, so the joke has to go by the date alone. The
        // year differs from the one in the test above because it plays no part.
        clock.set(2031, 4, 1, 0, 0);
        launcher.urls.clear();
        // Runs as each box is shown, so a page opened before either of the two would be caught.
        boxes.onShow = [this] { EXPECT_TRUE(launcher.urls.empty()) << "the page opens last"; };
        help.HelpMMMMM_Click();
        ASSERT_EQ(boxes.shown.size(), 2u);
        EXPECT_EQ(boxes.shown[0].prompt, "Are You sure?");
        EXPECT_EQ(boxes.shown[0].buttons, Buttons::YesNo);
        EXPECT_EQ(boxes.shown[0].title, "Lullmark Software");
        EXPECT_EQ(boxes.shown[1].prompt, "Just Joking!\r\nApril Fools");
        EXPECT_EQ(boxes.shown[1].buttons, Buttons::Ok);
        EXPECT_EQ(boxes.shown[1].title, "Lullmark 2.1");
        EXPECT_EQ(launcher.urls, std::vector<std::string>{"file:///opt/lullmark/help.html"});
    }
}

} // namespace
} // namespace lullmark
