// lullmark.exe under Wine on a virtual display, driven by window messages as a user's clicks,
// keys and the timer reach it.

#include "ProgramWindow.h"
#include "support/FileBytes.h"

#include "platform/win32/Win32Clock.h"
#include "platform/win32/Win32CommandLine.h"
#include "platform/win32/Win32SettingsStore.h"
#include "platform/win32/Win32TextOrder.h"
#include "schedule/MinuteStamp.h"
#include "schedule/WallMinutes.h"
#include "shell/win32/Win32Form1.h"

#include <gtest/gtest.h>

#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

namespace lullmark::testing {
namespace {

// Runs the built program as a separate process and checks what a user would find afterwards: the
// schedule's bytes, the list, the boxes, the registry and the printed power requests. Most tests
// write the schedule or settings first, because the program reads them as it starts, then act
// through ProgramWindow or messages sent straight to the window. A click that brings up a box or
// ends the program goes through startClick, and the box is awaited and answered before results are
// read. The registry settings are shared by the tests, so they are cleared around each one. The
// last tests need no window and look at the program's resources, batch files and command line
// parsing.
class WindowTest : public ::testing::Test {
protected:
    // Clearing before as well as after means that a run broken off before its clean-up leaves no
    // settings behind for the next test.
    WindowTest() { forgetSettings(); }
    ~WindowTest() override { forgetSettings(); }

    // GoogleTest builds a new fixture object for each test, so no test sees a process started
    // through another test's member.
    ProgramWindow program;
};

TEST_F(WindowTest, AddItWritesTheTypedEntryAsTheOtherWindowDoes) {
    program.start();
    program.click("Option1");
    program.click("Option8");
    program.click("Check17");
    program.type("Combo17", "10");
    program.type("Combo27", "30");
    program.type("Combo57", "PM");
    // The box stands until it is answered, so the click is only started here; the file and the
    // list are checked after the answer.
    program.startClick("Command1");

    const ShownBox box = program.waitForBox();
    EXPECT_EQ(box.title, "Lullmark 2.1");
    EXPECT_EQ(box.text, "The Reboot time has been set, your computer will preform a Reboot at \r\n"
                        "10:30 PM - Force Reboot-Repeat YES\r\n"
                        "Note* Lullmark 2.1 or the Lullmark Service should be running at that "
                        "time for the action to be taken ");
    program.answer(box, IDOK);
    // The saved file ends with an empty line after its entries, hence the doubled line end. Unlike
    // the box's text, the entry has no spaces around its first hyphen and names the day.
    EXPECT_EQ(program.scheduleBytes(), "10:30 PM-Force Reboot-Repeat YES-Every Day\r\n\r\n");
    EXPECT_EQ(program.listLines(),
              std::vector<std::string>{"10:30 PM-Force Reboot-Repeat YES-Every Day"});
    // Adding the entry empties the three time boxes, so the next entry starts from blank ones.
    for (const char* name : {"Combo17", "Combo27", "Combo57"}) {
        EXPECT_EQ(program.text(name), "") << name;
    }
}

// Keys as the keyboard sends them, to the window that has the focus.
void press(const std::vector<WORD>& keys) {
    // The values are virtual key codes, which for letters and digits equal the upper-case ASCII
    // codes. They name the key and not the character, so 'P' sent without Shift types a small p.
    for (const WORD key : keys) {
        INPUT strokes[2] = {};
        for (INPUT& stroke : strokes) {
            stroke.type = INPUT_KEYBOARD;
            stroke.ki.wVk = key;
        }
        // Only the second stroke is a release. Without it the key would count as held down for the
        // strokes that follow.
        strokes[1].ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(2, strokes, sizeof(INPUT));
    }
}

TEST_F(WindowTest, TheKeyboardTabsToTheTimeBoxesAndTypesIntoThem) {
    program.start();
    ASSERT_TRUE(program.waitForVisible(true));
    // SendInput addresses no window; its strokes go wherever the keyboard focus is, so the window
    // must be in front before the first key.
    SetForegroundWindow(program.window());
    // From "Minimize" past the Main Menu buttons, the four actions and "Force".
    press(std::vector<WORD>(9, VK_TAB));
    press({'1', '0', VK_TAB, '3', '0', VK_TAB, 'P', 'M'});

    // SendInput returns before the program has handled the keys, so this text is waited for. Keys
    // arrive in order, so once the last box is filled the two earlier ones can be read at once.
    EXPECT_TRUE(program.waitForText("Combo57", "pm")) << program.text("Combo57"); // no Shift
    EXPECT_EQ(program.text("Combo17"), "10");
    EXPECT_EQ(program.text("Combo27"), "30");
}

TEST_F(WindowTest, RemoveItRemovesTheSelectedLineAndSaves) {
    program.writeSchedule("9:05 PM-Reboot-Repeat YES-Friday\r\n"
                          "10:00 AM-Lock-Repeat YES-Every Day\r\n\r\n");
    program.start();
    // The list is ordered as text and not by time of day or place in the file: "10:00 AM" comes
    // before "9:05 PM" because '1' sorts before '9'. Row 1 is therefore the Friday entry, the
    // first line of the file.
    ASSERT_EQ(program.listLines(), (std::vector<std::string>{"10:00 AM-Lock-Repeat YES-Every Day",
                                                             "9:05 PM-Reboot-Repeat YES-Friday"}));
    program.selectLine(1);
    program.click("Command2");
    EXPECT_EQ(program.scheduleBytes(), "10:00 AM-Lock-Repeat YES-Every Day\r\n\r\n");
    EXPECT_EQ(program.listLines(), std::vector<std::string>{"10:00 AM-Lock-Repeat YES-Every Day"});

    program.startClick("Command2"); // nothing is selected any more
    // With no selection, Remove It answers with a box instead of removing something, and the file
    // must keep its bytes.
    const ShownBox box = program.waitForBox();
    EXPECT_EQ(box.title, "Lullmark 2.1");
    program.answer(box, IDOK);
    EXPECT_EQ(program.scheduleBytes(), "10:00 AM-Lock-Repeat YES-Every Day\r\n\r\n");
}

// Ten thousand entries out of order, on a day that is not today: the window shows them in the
// user's order (a schedule this large is read while the window is made) and edits that list.
TEST_F(WindowTest, ALargeScheduleOutOfOrderIsShownInOrderAndEdited) {
    constexpr std::array<const char*, 7> Days{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};
    constexpr std::array<const char*, 4> Actions{"Reboot", "Lock", "LogOff", "Force Reboot"};
    // The day is two ahead, wrapping at the week's end: 5 + 2 = 7, and 7 % 7 gives index 0. With
    // two days instead of one, the entries do not fall due even if midnight passes during the
    // test.
    const std::string day = Days[static_cast<std::size_t>(Win32Clock().now().weekday + 2) % 7];
    std::vector<std::string> lines;
    std::string bytes;
    for (int i = 0; i < 10000; ++i) {
        // 7919 shares no factor with 10000, so n takes each value from 0 to 9999 once in a
        // scattered order: 0, 7919, 5838 and so on. The largest product, 9999 * 7919, still fits
        // in an int.
        const int n = i * 7919 % 10000;
        const int minute = n / 12 % 60;
        // For n = 7919 the hour is 1 + 11 = 12, the minute 659 % 60 = 59, the half of the day 10 %
        // 2 = 0 and the action index 3, giving "12:59 AM-Force Reboot". The line repeats whenever
        // n grows by 1440, so the schedule also holds many equal entries.
        lines.push_back(std::to_string(1 + n % 12) + (minute < 10 ? ":0" : ":") +
                        std::to_string(minute) + (n / 720 % 2 ? " PM-" : " AM-") +
                        Actions[static_cast<std::size_t>(n) % 4] + "-Repeat YES-" + day);
        bytes += lines.back() + "\r\n";
    }
    program.writeSchedule(bytes + "\r\n");
    const Win32TextOrder order;
    // The expected order is made with Win32TextOrder itself, so this test checks that the window
    // applies that order, not what the order's rules are.
    std::stable_sort(lines.begin(), lines.end(),
                     [&order](const auto& a, const auto& b) { return order.less(a, b); });

    program.start();
    ASSERT_EQ(program.listLines(), lines);
    program.selectLine(0);
    program.click("Command2");
    std::string rest;
    // The first line has equal copies further down, so starting at row 1 also checks that removing
    // one row takes away just that row and not its duplicates.
    for (std::size_t row = 1; row < lines.size(); ++row) {
        rest += lines[row] + "\r\n";
    }
    EXPECT_EQ(program.scheduleBytes(), rest + "\r\n");
}

// The entry for this minute, or the one after; in the minute's second half it waits for the
// next, so that the first tick still falls in the minute it means however slowly Wine starts the
// program.
std::string entryForMinute(const std::string& rest, int minutesAhead) {
    Win32Clock clock;
    if (clock.now().second >= 30) {
        // Sleeps to about second 1 of the next minute: at second 45 it waits 61 - 45 = 16 seconds.
        // The clock is read again afterwards, since the minute has changed.
        Sleep(static_cast<DWORD>(61 - clock.now().second) * 1000);
    }
    LocalTime now = clock.now();
    // The hour must be worked out before the minute is overwritten, as the carry comes from the
    // old minute. At 23:59 with one minute ahead, the hour becomes (23 + 1) % 24 = 0 and the
    // minute 0, which is written as 12:00 AM. The date is not carried, so callers use entries for
    // every day.
    now.hour = (now.hour + (now.minute + minutesAhead) / 60) % 24;
    now.minute = (now.minute + minutesAhead) % 60;
    // Hours 0 and 12 are both written as 12; AM or PM below is taken from the 24-hour value.
    const int hour = now.hour % 12 == 0 ? 12 : now.hour % 12;
    const std::string minute = (now.minute < 10 ? "0" : "") + std::to_string(now.minute);
    return std::to_string(hour) + ":" + minute + (now.hour < 12 ? " AM" : " PM") + rest;
}

std::string entryForThisMinute(const std::string& rest) {
    return entryForMinute(rest, 0);
}

TEST_F(WindowTest, ARunOnceEntryDueAtTheTickRunsOnceAndLeavesTheFile) {
    const std::string due = entryForThisMinute("-Reboot-Repeat NO-Every Day");
    program.writeSchedule("3:00 AM-ShutDown-Repeat YES-Sunday\r\n" + due + "\r\n\r\n");
    program.start();
    // SendMessage returns only after the window has handled the tick, so the output and file can
    // be read without waiting. The second tick falls in the same minute and must not repeat the
    // request.
    SendMessageA(program.window(), WM_TIMER, Win32Form1::TimerId, 0);
    SendMessageA(program.window(), WM_TIMER, Win32Form1::TimerId, 0);

    EXPECT_EQ(program.output(), "power request: Reboot\r\n");
    // The served Repeat NO entry is gone from the file, while the Repeat YES entry stays as it was
    // written.
    EXPECT_EQ(program.scheduleBytes(), "3:00 AM-ShutDown-Repeat YES-Sunday\r\n\r\n");
    EXPECT_EQ(program.listLines(), std::vector<std::string>{"3:00 AM-ShutDown-Repeat YES-Sunday"});
}

// The warning of the next minute's reboot: a window of its own on top, that leaves the main
// window usable; "Not this time" there serves the minute without a request.
TEST_F(WindowTest, TheWarningStandsOnTopAndNotThisTimeServesTheMinuteWithoutARequest) {
    // One minute ahead, because the warning tick looks at the coming minute while the ordinary
    // tick serves the current one.
    const std::string due = entryForMinute("-Force Reboot-Repeat NO-Every Day", 1);
    program.writeSchedule(due + "\r\n\r\n");
    program.start();
    SendMessageA(program.window(), WM_TIMER, Win32Form1::WarnTimerId, 0);

    HWND warning = FindWindowA("LullmarkWarning", nullptr);
    ASSERT_NE(warning, nullptr) << "no warning";
    EXPECT_TRUE(IsWindowVisible(warning));
    EXPECT_NE(GetWindowLongA(warning, GWL_EXSTYLE) & WS_EX_TOPMOST, 0) << "not on top";
    EXPECT_TRUE(IsWindowEnabled(program.window())) << "the main window is blocked";
    HWND text = FindWindowExA(warning, nullptr, "STATIC", nullptr);
    std::array<char, 256> shown{};
    GetWindowTextA(text, shown.data(), static_cast<int>(shown.size()));
    // The entry's text up to its first hyphen is the time, for example "10:31 PM", and the warning
    // must quote it in that form.
    const std::string time = due.substr(0, due.find('-'));
    EXPECT_EQ(std::string(shown.data()), "Lullmark will reboot this computer at " + time +
                                             ". Programs will be closed without asking.");
    SendMessageA(program.window(), WM_TIMER, Win32Form1::WarnTimerId, 0);
    EXPECT_EQ(FindWindowExA(nullptr, warning, "LullmarkWarning", nullptr), nullptr)
        << "warned twice";

    HWND notThisTime = FindWindowExA(warning, nullptr, "BUTTON", "Not this time");
    ASSERT_NE(notThisTime, nullptr);
    // The click is sent and not posted, so the button's work is done when the call returns and the
    // warning must already be gone.
    SendMessageA(notThisTime, BM_CLICK, 0, 0);
    EXPECT_FALSE(IsWindow(warning)) << "the warning stayed";

    Win32Clock clock;
    // Waits into the minute the entry is due before sending the ordinary tick. That tick must find
    // the entry already declined: it prints the skipped line, makes no request and still takes the
    // run-once entry out.
    Sleep(static_cast<DWORD>(61 - clock.now().second) * 1000);
    SendMessageA(program.window(), WM_TIMER, Win32Form1::TimerId, 0);
    EXPECT_EQ(program.output(), "lullmark: \"" + due + "\" skipped at the user's request\r\n")
        << "a request was made";
    // A schedule without entries is saved as a single empty line, not as a file of zero bytes.
    EXPECT_EQ(program.scheduleBytes(), "\r\n") << "the run-once entry stayed";
}

// The service's warning program, run in the console user's session, follows that user's own
// "Warn Before Acting": cleared, it shows nothing of a coming warning, leaves the record as it is
// and ends at once. (With the setting as it comes, the service's test answers its warning.)
TEST_F(WindowTest, TheServicesWarningProgramShowsNothingWhenTheUserClearedWarnings) {
    const std::string service = program.folder().path() + "\\lullmark-service.exe";
    ASSERT_TRUE(CopyFileA((builtProgramFolder() + "\\lullmark-service.exe").c_str(),
                          service.c_str(), FALSE));
    const LocalTime now = Win32Clock().now();
    // The stamp lies two minutes ahead, so the warning is still to come when the program reads the
    // record, even if a minute turns in between. The line below it names the entry that was warned
    // of.
    const std::string record = writeStamp({wallMinute(now) + 2, utcOffsetMinutes(now)}) +
                               "\nwarned 1:00 AM-Reboot-Repeat YES-Every Day\n";
    const std::string recordPath = program.folder().path() + "\\lullmark-warned";
    ASSERT_TRUE(writeFileBytes(recordPath, record));
    // Must be stored before the warning program runs, because this is the setting that keeps it
    // from showing its window.
    Win32SettingsStore().write("Runit", "WarnBeforeActing", "False");

    EXPECT_EQ(runToEnd("\"" + service + "\" warn"), 0);
    EXPECT_EQ(FindWindowA("LullmarkWarning", nullptr), nullptr);
    EXPECT_EQ(fileBytes(recordPath), record);
}

TEST_F(WindowTest, MinimizeGoesToTheTrayAndAClickOnTheIconBringsItBack) {
    program.start();
    ASSERT_TRUE(program.waitForVisible(true));
    program.click("Command10");
    EXPECT_TRUE(program.waitForVisible(false));

    NOTIFYICONDATAA icon{};
    icon.cbSize = sizeof icon;
    icon.hWnd = program.window();
    icon.uID = 1;
    // Modifying a tray icon succeeds only if the icon with this window and number exists. No flags
    // are set, so the call changes nothing and serves purely as a question.
    EXPECT_TRUE(Shell_NotifyIconA(NIM_MODIFY, &icon)) << "no tray icon";

    for (const UINT press : {WM_LBUTTONDOWN, WM_RBUTTONDOWN}) {
        // Imitates what the tray sends for an icon: the icon's number in the first parameter and
        // the mouse message in the second. Either button must bring the window back.
        SendMessageA(program.window(), Win32Form1::TrayMessage, 1, press);
        EXPECT_TRUE(program.waitForVisible(true)) << press;
        program.chooseMenuItem("MinimizeMenu");
        EXPECT_TRUE(program.waitForVisible(false)) << press;
    }
    // Moving the mouse over the icon reaches the window through the same message, and must not
    // open it.
    SendMessageA(program.window(), Win32Form1::TrayMessage, 1, WM_MOUSEMOVE);
    EXPECT_FALSE(IsWindowVisible(program.window()));
}

// Once back from the tray the window can be minimized from its title bar; a click on the icon
// must still bring it back.
TEST_F(WindowTest, AClickOnTheIconRestoresAWindowMinimizedFromItsTitleBar) {
    program.start();
    program.click("Command10");
    ASSERT_TRUE(program.waitForVisible(false));
    for (const UINT press : {WM_LBUTTONDOWN, WM_RBUTTONDOWN}) {
        SendMessageA(program.window(), Win32Form1::TrayMessage, 1, press);
        ASSERT_TRUE(program.waitForVisible(true)) << press;
        SendMessageA(program.window(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
        ASSERT_TRUE(IsIconic(program.window())) << press;

        SendMessageA(program.window(), Win32Form1::TrayMessage, 1, press);
        // A minimized window still counts as visible to Windows, so waiting for visibility would
        // prove nothing here; the test waits for it to come forward instead.
        EXPECT_TRUE(program.waitForForward()) << press;
    }
}

struct LaterStartCase {
    // Becomes the last part of the test's name, so it must be unique in the list and hold only
    // letters and digits.
    const char* name;
    const char* arguments;
    const char* printed; // what the later start prints on standard output
    bool usage;          // it shows the usage message first
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as
// LaterStartCase. Without it a failure would show the struct as raw bytes.
void PrintTo(const LaterStartCase& laterCase, std::ostream* out) {
    *out << laterCase.name;
}

// Adds the list's parameter to the ordinary fixture, so these tests get the same clearing of
// settings and the same program member.
class LaterStartTest : public WindowTest, public ::testing::WithParamInterface<LaterStartCase> {};

// The window waits in the tray, as with "Minimize on Start up".
TEST_P(LaterStartTest, CarriesOutItsCommandLineThenBringsTheWindowForwardAndEnds) {
    program.start();
    program.click("Command10");
    ASSERT_TRUE(program.waitForVisible(false));

    ProgramWindow later;
    // startAgain is for starts that may give way to a window already there, so the test waits for
    // the box or the end itself instead of expecting a window.
    later.startAgain(GetParam().arguments);
    if (GetParam().usage) {
        const ShownBox box = later.waitForBox();
        EXPECT_EQ(box.title, "Lullmark 2.1");
        EXPECT_NE(box.text.find("/reboot"), std::string::npos) << box.text;
        EXPECT_FALSE(IsWindowVisible(program.window()))
            << "the window comes forward only after the message is answered";
        later.answer(box, IDOK);
    }
    ASSERT_TRUE(later.waitForEnd()) << "the later start runs on";
    EXPECT_EQ(later.exitCode(), 0u);
    // Read after the process has ended, so the output is complete. The later start makes the
    // request itself, and the running window's output is checked below to stay empty.
    EXPECT_EQ(later.output(), GetParam().printed);

    EXPECT_TRUE(program.waitForForward());
    EXPECT_TRUE(program.running());
    EXPECT_EQ(program.output(), "") << "the running window made a request";
}

// Adding /force to /lock changes nothing in the request, while with /reboot it does. Options are
// accepted in capitals too, and an unknown one makes no request but still ends with code 0.
INSTANTIATE_TEST_SUITE_P(
    Lists, LaterStartTest,
    ::testing::Values(
        LaterStartCase{"Lock", "/lock", "power request: LockWorkStation\r\n", false},
        LaterStartCase{"LockForced", "/lock /force", "power request: LockWorkStation\r\n", false},
        LaterStartCase{"RebootForced", "/reboot /force", "power request: Reboot force\r\n", false},
        LaterStartCase{"LogOff", "/LOGOFF", "power request: LogOff\r\n", false},
        LaterStartCase{"NoArguments", "", "", false},
        LaterStartCase{"UnknownOption", "/help", "", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, OneWindowTheLaterLockMadeOnceAndAnEntryAddedInTheWindowSurvives) {
    program.start();
    ProgramWindow later;
    later.startAgain("/lock");
    ASSERT_TRUE(later.waitForEnd()) << "the later start must end";
    EXPECT_EQ(later.output(), "power request: LockWorkStation\r\n");

    program.startAddingADailyReboot();
    // The entry is saved when this returns, after the later start has come and gone, so the
    // window's own list must have come through that unharmed.
    program.answer(program.waitForBox(), IDOK);
    const std::string added = "10:30 PM-Reboot-Repeat YES-Every Day\r\n\r\n";
    EXPECT_EQ(program.scheduleBytes(), added);

    ProgramWindow again;
    again.startAgain();
    ASSERT_TRUE(again.waitForEnd());
    EXPECT_EQ(program.scheduleBytes(), added);
    EXPECT_EQ(program.output(), "") << "the lock was made twice";
}

TEST_F(WindowTest, AWindowEndedOutrightDoesNotKeepTheNextStartFromItsWindow) {
    // Held by a pointer so that it can be destroyed in the middle of the test, which ends its
    // process without the program's own Exit.
    auto crashed = std::make_unique<ProgramWindow>();
    crashed->start();
    ASSERT_NE(crashed->window(), nullptr);
    crashed.reset(); // ended outright, as a crash ends it

    program.start();
    EXPECT_NE(program.window(), nullptr);
    EXPECT_TRUE(program.waitForVisible(true));
}

TEST_F(WindowTest, TwoStartsAtTheSameMomentGiveOneWindow) {
    ProgramWindow other;
    other.startAgain();
    program.startAgain();
    // Which of the two starts wins is open, so the test waits until either has ended and sorts out
    // the roles afterwards.
    const auto oneEnded = [&] { return !program.running() || !other.running(); };
    // 3000 polls of 20 ms allow about a minute, and the loop stops as soon as one process is gone.
    for (int polls = 0; polls < 3000 && !oneEnded(); ++polls) {
        Sleep(20);
    }
    ASSERT_TRUE(oneEnded()) << "both run on";
    // If both had ended, program would be taken as the ended one and other as the window, and the
    // check below that the window still runs would fail.
    const ProgramWindow& ended = program.running() ? other : program;
    const ProgramWindow& window = program.running() ? program : other;
    EXPECT_EQ(ended.exitCode(), 0u);
    EXPECT_TRUE(window.running());
    EXPECT_EQ(FindWindowExA(nullptr, FindWindowA(Win32Form1::WindowClass, nullptr),
                            Win32Form1::WindowClass, nullptr),
              nullptr)
        << "a second window";
}

// The later start asks the window to show itself, maybe while its start-up still runs and is
// about to hide it to the tray: the window shows all the same.
TEST_F(WindowTest, TwoStartsAtOnceShowTheWindowThoughItStartsInTheTray) {
    // Written before either start, so whichever process wins begins with the order to hide in the
    // tray.
    Win32SettingsStore().write("Runit", "RunMinimized", "True");
    ProgramWindow other;
    other.startAgain();
    program.startAgain();
    // Looks the window up by its class, since either of the two processes may own it.
    const auto shown = [] {
        const HWND window = FindWindowA(Win32Form1::WindowClass, nullptr);
        return window && IsWindowVisible(window);
    };
    for (int polls = 0; polls < 3000 && !shown(); ++polls) {
        Sleep(20);
    }
    EXPECT_TRUE(shown());
}

TEST_F(WindowTest, TheCloseBoxDoesNothing) {
    program.start();
    SendMessageA(program.window(), WM_SYSCOMMAND, SC_CLOSE, 0);
    SendMessageA(program.window(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(program.running());
    EXPECT_TRUE(IsWindowVisible(program.window()));
    // Ignoring the close box must not go as far as refusing the end of the session: FALSE here
    // would let the window hold up a log-off or shutdown.
    EXPECT_EQ(SendMessageA(program.window(), WM_QUERYENDSESSION, 0, 0), TRUE);
}

// The parameter chooses the way out: true clicks the Exit button, false takes the menu item.
class ExitTest : public WindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ExitTest, ExitEndsTheProgram) {
    program.start();
    if (GetParam()) {
        program.startClick("Command15");
    } else {
        program.chooseMenuItem("ExitM");
    }
    EXPECT_TRUE(program.waitForEnd());
}

INSTANTIATE_TEST_SUITE_P(ButtonAndMenu, ExitTest, ::testing::Bool());

// With no other window running, a start with options makes its request and then stays as the
// window, where a later start would end.
TEST_F(WindowTest, RebootForceOnTheCommandLineMakesOneForcedRequestThenShowsTheWindow) {
    program.start("/reboot /force");
    ASSERT_TRUE(program.waitForVisible(true));
    EXPECT_EQ(program.output(), "power request: Reboot force\r\n");
}

TEST_F(WindowTest, AnUnknownOptionShowsTheUsage) {
    program.start("/sleep");
    const ShownBox box = program.waitForBox();
    EXPECT_EQ(box.title, "Lullmark 2.1");
    EXPECT_NE(box.text.find("/reboot"), std::string::npos) << box.text;
    program.answer(box, IDOK);
    EXPECT_TRUE(program.waitForVisible(true));
    EXPECT_EQ(program.output(), "");
}

// A copy outside Program Files could not become the service: the window says why, in the
// service program's own words, before any batch file starts.
TEST_F(WindowTest, SetServiceInACopyOutsideProgramFilesSaysWhyAndKeepsTheFlag) {
    // The batch file and the service program must lie beside the copied lullmark.exe, so that the
    // refusal comes from the folder's place and not from a missing file.
    for (const char* file : {"installs.bat", "lullmark-service.exe"}) {
        ASSERT_TRUE(CopyFileA((builtProgramFolder() + "\\" + file).c_str(),
                              program.folder().filePath(file).c_str(), FALSE));
    }
    program.start();
    program.chooseMenuItem("SetServiceM");
    const ShownBox question = program.waitForBox();
    EXPECT_EQ(question.title, "Lullmark - Lullmark Software");
    program.answer(question, IDYES);
    const ShownBox told = program.waitForBox();
    EXPECT_EQ(told.text, "The Service could not be installed.\r\nthe service runs with the "
                         "system's rights, so its program must lie in a folder only administrators "
                         "can change: install Lullmark under Program Files and run installs.bat "
                         "from there");
    program.answer(told, IDOK);
    // registryValue gives this text for a value that does not exist: a refused installation must
    // not write the flag at all.
    EXPECT_EQ(registryValue("Options", "Service"), "<missing>");
}

// A flag that an earlier version stored although nothing was installed: the service manager's
// word counts, the window offers to install, and the flag follows.
TEST_F(WindowTest, SetServiceAsksTheServiceManagerNotAnEarlierVersionsFlag) {
    Win32SettingsStore().write("Options", "Service", "1");
    program.start();
    program.chooseMenuItem("SetServiceM");
    const ShownBox question = program.waitForBox();
    EXPECT_EQ(question.text, "The service is currently not installed. Would you like to install "
                             "the server for Lullmark now?");
    // Answering No installs nothing, yet the stored "1" must still be corrected to "0" to match
    // the service manager.
    program.answer(question, IDNO);
    EXPECT_EQ(registryValue("Options", "Service"), "0");
}

// The service's state as the service manager tells it: a SERVICE_ state, or 0 when there is none.
DWORD serviceState() {
    SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT);
    SC_HANDLE service = OpenServiceW(manager, L"Lullmark", SERVICE_QUERY_STATUS);
    SERVICE_STATUS status{};
    // A service that cannot be opened leaves a null handle, and the && then skips the query. No
    // SERVICE_ state has the value 0, since stopped is 1, so 0 cannot be confused with a stopped
    // service.
    const DWORD state = service && QueryServiceStatus(service, &status) ? status.dwCurrentState : 0;
    if (service) {
        CloseServiceHandle(service);
    }
    CloseServiceHandle(manager);
    return state;
}

std::string programFilesFolder() {
    char folder[MAX_PATH] = {};
    SHGetFolderPathA(nullptr, CSIDL_PROGRAM_FILES, nullptr, SHGFP_TYPE_CURRENT, folder);
    return folder;
}

// Placed under Program Files as an installer places it, answered Yes twice: the service is
// installed and runs, then is gone, and the window says so each time.
TEST(SetServiceFromProgramFiles, InstallsTheServiceAndRemovesItAgain) {
    forgetSettings();
    // The program must lie under Program Files here, which the fixture's own member does not, so
    // this is a plain test that clears the settings itself.
    ProgramWindow program(programFilesFolder());
    for (const char* file : {"installs.bat", "removeit.bat", "lullmark-service.exe"}) {
        ASSERT_TRUE(CopyFileA((builtProgramFolder() + "\\" + file).c_str(),
                              program.folder().filePath(file).c_str(), FALSE));
    }
    const std::string removeCommand =
        "\"" + program.folder().filePath("lullmark-service.exe") + "\" remove";
    // Its destructor runs the remove command on the way out, also when a failed ASSERT returns
    // early, so no service is left for later tests. It is declared after program and removeCommand
    // and so destroyed before them, while the service program and the referenced text still exist.
    struct RemoveWhateverHappens {
        const std::string& command;
        ~RemoveWhateverHappens() { runToEnd(command); }
    } removeAtEnd{removeCommand};

    program.start();
    program.chooseMenuItem("SetServiceM");
    program.answer(program.waitForBox(), IDYES);
    const ShownBox installed = program.waitForBox();
    // Compares only the first sentence, which is 31 characters long, so the box may say more after
    // it.
    EXPECT_EQ(installed.text.substr(0, 31), "The Service has been installed.") << installed.text;
    program.answer(installed, IDOK);
    EXPECT_EQ(serviceState(), static_cast<DWORD>(SERVICE_RUNNING));
    EXPECT_EQ(registryValue("Options", "Service"), "1");

    program.chooseMenuItem("SetServiceM");
    program.answer(program.waitForBox(), IDYES);
    const ShownBox removed = program.waitForBox();
    EXPECT_EQ(removed.text, "The Service has been removed.");
    program.answer(removed, IDOK);
    // 0 means that the service is gone from the service manager, not merely stopped.
    EXPECT_EQ(serviceState(), 0u);
    EXPECT_EQ(registryValue("Options", "Service"), "0");
    forgetSettings();
}

TEST_F(WindowTest, SettingsGoToTheRegistryAndMinimizeOnStartUpTakesEffectAtTheNextStart) {
    program.start();
    program.chooseMenuItem("MinizeonStartup");
    program.click("Check27");
    EXPECT_TRUE(program.isMenuChecked("MinizeonStartup"));
    EXPECT_EQ(registryValue("Runit", "RunMinimized"), "True");
    EXPECT_EQ(registryValue("options", "c2"), "1");
    EXPECT_EQ(registryValue("Location", "Path"), program.folder().path());
    // The setting concerns the next start only, so the window that is open now must stay visible.
    EXPECT_TRUE(IsWindowVisible(program.window()));
    program.startClick("Command15");
    // The first process must be gone before the next start; otherwise that start would hand over
    // to it and end without a window of its own.
    ASSERT_TRUE(program.waitForEnd());

    ProgramWindow again;
    // The window is expected to exist but stay hidden, so start is told not to look for a visible
    // one.
    again.start({}, ProgramWindow::Starts::InTray);
    ASSERT_NE(again.window(), nullptr);
    EXPECT_FALSE(IsWindowVisible(again.window()));
    EXPECT_TRUE(again.isMenuChecked("MinizeonStartup"));
    EXPECT_EQ(SendMessageA(again.control("Check27"), BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST(ProgramFile, HoldsTheComputerIconInBothSizes) {
    const std::string path = builtProgramFolder() + "\\lullmark.exe";
    // Loaded as a data file, the program is mapped for its resources only and none of its code
    // runs.
    HMODULE program = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(program, nullptr);
    for (const int size : {32, 16}) {
        EXPECT_NE(LoadImageA(program, MAKEINTRESOURCEA(1), IMAGE_ICON, size, size, 0), nullptr)
            << size;
    }
    FreeLibrary(program);
}

TEST(ProgramFile, AsksToRunWithTheUsersOwnRights) {
    const std::string path = builtProgramFolder() + "\\lullmark.exe";
    HMODULE program = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(program, nullptr);
    // Type 24 is the manifest resource, and number 1 is the one Windows reads when it starts a
    // program.
    HRSRC found = FindResourceA(program, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    ASSERT_NE(found, nullptr) << "no manifest";
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(program, found)));
    // A resource has no closing zero, so the length comes from SizeofResource. The string keeps
    // its own copy of the bytes.
    const std::string manifest(bytes, SizeofResource(program, found));
    EXPECT_NE(manifest.find("requestedExecutionLevel level=\"asInvoker\""), std::string::npos)
        << manifest;
    FreeLibrary(program);
}

// The service runs as the system: a folder that users can write is refused before anything is
// installed. Removing what is not there succeeds.
TEST(BatchFiles, InstallingFromAUsersFolderIsRefusedAndRemovingNothingSucceeds) {
    const std::string folder = builtProgramFolder() + "\\";
    // cmd.exe /c passes on the batch file's exit code, so the 1 is the refusal by installs.bat
    // itself.
    EXPECT_EQ(runToEnd("cmd.exe /c \"" + folder + "installs.bat\""), 1);
    EXPECT_EQ(runToEnd("cmd.exe /c \"" + folder + "removeit.bat\""), 0);
}

TEST(RawCommandLine, TheArgumentsFollowTheProgramsPath) {
    // A quoted path ends at its closing quote, an unquoted one at the first blank. Blanks between
    // path and arguments are dropped, but those inside the arguments are kept, as in "/logoff  x".
    // With an unclosed quote the whole line counts as the path, which leaves no arguments.
    const struct {
        const char* commandLine;
        const char* arguments;
    } cases[] = {
        {R"("C:\Program Files\Lullmark\lullmark.exe" /reboot /force)", "/reboot /force"},
        {R"(C:\lullmark.exe /lock)", "/lock"},
        {R"(lullmark.exe)", ""},
        {R"("C:\a b\lullmark.exe")", ""},
        {"lullmark.exe \t  /logoff  x", "/logoff  x"},
        {R"("C:\unclosed quote /reboot)", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(argumentsAfterProgramPath(c.commandLine), c.arguments) << c.commandLine;
    }
}

} // namespace
} // namespace lullmark::testing
