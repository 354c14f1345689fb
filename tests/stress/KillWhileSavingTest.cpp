// The real program on a virtual X display saves its schedule over and over as the test adds and
// removes an entry through the window with the keyboard, and is killed with SIGKILL at
// a random moment, a few hundred times: after every kill the schedule file holds the list from
// before that save or after it, whole, and the next start reads it.
#include "fakes/Fakes.h"
#include "support/FileBytes.h"
#include "support/VirtualDisplay.h"

#include "schedule/ScheduleFile.h"
#include "schedule/ScheduleList.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include <csignal>

namespace lullmark {
namespace {

constexpr int Kills = 300;
constexpr int RoundsPerStart = 4;
// Every other kill falls anywhere from the window's first appearance to about the end of the
// rounds; the others are aimed at the save that a click on "Add It" starts.
constexpr int LatestKillMs = 4000;
constexpr int LatestKillAfterAddMs = 60;
const QString WindowTitle = QStringLiteral("^Lullmark 2.1 - Lullmark Software $");
const QString BoxTitle = QStringLiteral("^Lullmark 2.1$");
// Every key the test presses.
const QStringList HeldKeys{QStringLiteral("ctrl"),   QStringLiteral("shift"), QStringLiteral("Tab"),
                           QStringLiteral("Return"), QStringLiteral("space"), QStringLiteral("End"),
                           QStringLiteral("Home"),   QStringLiteral("a"),     QStringLiteral("0"),
                           QStringLiteral("1"),      QStringLiteral("3"),     QStringLiteral("P"),
                           QStringLiteral("M")};
const std::string Added = "10:30 PM-Reboot-Repeat NO-Every Day";

// Entries that sort after the added one, so that it is always the first row; enough of them
// that a save takes long enough for some kills to fall inside it.
std::vector<std::string> startingSchedule() {
    constexpr std::array<const char*, 8> Days{"Every Day", "Sunday",   "Monday", "Tuesday",
                                              "Wednesday", "Thursday", "Friday", "Saturday"};
    constexpr std::array<const char*, 8> Actions{
        "Reboot",   "Force Reboot",   "LogOff",          "Force LogOff",
        "ShutDown", "Force ShutDown", "LockWorkStation", "Force LockWorkStation"};
    std::vector<std::string> lines;
    for (const char* hour : {"11", "12"}) {
        for (int minute = 0; minute < 60; ++minute) {
            for (const char* action : Actions) {
                for (const char* day : Days) {
                    lines.push_back(std::string(hour) + (minute < 10 ? ":0" : ":") +
                                    std::to_string(minute) + " AM-" + action + "-Repeat YES-" +
                                    day);
                }
            }
        }
    }
    return lines;
}

std::vector<std::string> withAdded(const std::vector<std::string>& lines) {
    ScheduleList list;
    list.addAll(lines);
    list.add(Added);
    return list.lines();
}

// The first few lines of `bytes` that `lines` does not hold, for a report.
std::string linesMissingFrom(const std::vector<std::string>& lines, const std::string& bytes) {
    std::string report;
    int shown = 0;
    std::size_t start = 0;
    for (auto end = bytes.find("\r\n"); end != std::string::npos && shown < 5;
         start = end + 2, end = bytes.find("\r\n", start)) {
        const std::string line = bytes.substr(start, end - start);
        if (!line.empty() && std::find(lines.begin(), lines.end(), line) == lines.end()) {
            report.append(line).append("\n");
            ++shown;
        }
    }
    return report;
}

class KillWhileSaving : public ::testing::Test {
protected:
    KillWhileSaving() {
        program_ = app_.filePath(QStringLiteral("lullmark"));
        schedule_ = app_.filePath(QStringLiteral("rebootdata.qv"));
        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.insert(QStringLiteral("DISPLAY"), display_.name());
        environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment_.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath("config"));
        environment_.insert(QStringLiteral("XDG_DATA_HOME"), home_.filePath("data"));
        environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), home_.path());
        environment_.insert(QStringLiteral("LULLMARK_POWER"), QStringLiteral("print"));
        // Nothing here may reach a real bus.
        const QString noBus = QStringLiteral("unix:path=") + home_.filePath("no-bus");
        environment_.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), noBus);
        environment_.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), noBus);
    }

    std::string encoded(const std::vector<std::string>& lines) {
        return encodeSchedule(lines, yield_);
    }

    QString xdotool(const QStringList& arguments, int timeoutMs = 30000) {
        QProcess run;
        run.setProcessEnvironment(environment_);
        run.start(QStringLiteral("xdotool"), arguments);
        run.waitForFinished(timeoutMs);
        return QString::fromUtf8(run.readAllStandardOutput()).trimmed();
    }

    static QStringList keys(std::initializer_list<const char*> names) {
        QStringList script{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("5")};
        for (const char* name : names) {
            script << QString::fromLatin1(name);
        }
        return script;
    }
    // No window manager runs here: the window gets the keyboard focus by hand, and then gives
    // it to the control that last had it.
    static QStringList focus(const QString& window) {
        return {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window,
                QStringLiteral("sleep"), QStringLiteral("0.1")};
    }

    // Types the time 10:30 PM from the hour box on, then Tab to the repeat choice and to "Add It".
    static QStringList typeTheTime() {
        return keys(
            {"ctrl+a", "1", "0", "Tab", "ctrl+a", "3", "0", "Tab", "ctrl+a", "P", "M", "Tab"});
    }

    // From the window's start, with the keyboard as a user would: "Reboot Computer", the time
    // 10:30 PM, "Only Once", then "Add It". The choices stay for later rounds, the time boxes are
    // emptied by the add, and the keyboard focus stays on "Add It".
    static QStringList addTheFirstEntry(const QString& window) {
        return focus(window) << keys({"Tab", "Tab", "Tab", "Tab", "space", "Tab", "Tab"})
                             << typeTheTime() << keys({"space", "Tab", "Return"});
    }

    // From "Remove It": back to the hour box (past "Add It", the repeat choice, the AM/PM and
    // minute boxes), the time again, and "Add It".
    static QStringList addTheEntryAgain() {
        return keys({"shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab"})
               << typeTheTime() << keys({"Tab", "Return"});
    }

    // Answers the confirmation box once it shows (a key pressed before would reach "Add It"
    // while the save lets events run, and add the entry twice), selects the first line (the
    // added entry) and presses "Remove It"; the focus ends on "Remove It". From "Add It", Tab goes
    // to "Remove It", the four "Reboot Now" buttons, "Force" and the list.
    static QStringList removeTheEntry(const QString& window) {
        return QStringList{QStringLiteral("search"),
                           QStringLiteral("--sync"),
                           QStringLiteral("--onlyvisible"),
                           QStringLiteral("--name"),
                           BoxTitle,
                           QStringLiteral("windowfocus"),
                           QStringLiteral("--sync")}
               << keys({"Return"}) << focus(window)
               << keys({"Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "End", "Home", "shift+Tab",
                        "shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "Return"})
               << QStringLiteral("sleep") << QStringLiteral("0.3");
    }

    // Adds the entry and removes it again, round after round: every add and every remove saves
    // the schedule. Each step waits for the window as a user would.
    static QStringList addAndRemoveRounds(const QString& window) {
        QStringList script = addTheFirstEntry(window) << removeTheEntry(window);
        for (int round = 1; round < RoundsPerStart; ++round) {
            script << addTheEntryAgain() << removeTheEntry(window);
        }
        return script;
    }

    testing::VirtualDisplay display_;
    QTemporaryDir app_;
    QTemporaryDir home_;
    QString program_;
    QString schedule_;
    QProcessEnvironment environment_;
    fakes::EventYield yield_;
};

TEST_F(KillWhileSaving, EveryKillLeavesTheOldListOrTheNewOneWholeAndTheNextStartReadsIt) {
    ASSERT_FALSE(display_.name().isEmpty()) << "Xvfb did not start";
    // An unpacked copy of the program keeps its schedule beside it.
    ASSERT_TRUE(QFile::copy(QStringLiteral(LULLMARK_BINARY), program_));
    std::vector<std::string> before = startingSchedule();
    ASSERT_TRUE(testing::writeFileBytes(schedule_, encoded(before)));

    std::mt19937 random(20261216);
    std::uniform_int_distribution<int> killAfterMs(0, LatestKillMs);
    std::uniform_int_distribution<int> killAfterAddMs(0, LatestKillAfterAddMs);
    int killedWithTheEntryAdded = 0;
    for (int kill = 1; kill <= Kills; ++kill) {
        QProcess program;
        program.setProcessEnvironment(environment_);
        program.setStandardOutputFile(QProcess::nullDevice());
        program.setStandardErrorFile(QProcess::nullDevice());
        program.start(program_, {});
        ASSERT_TRUE(program.waitForStarted(10000));
        const QString window =
            xdotool({QStringLiteral("search"), QStringLiteral("--sync"),
                     QStringLiteral("--onlyvisible"), QStringLiteral("--name"), WindowTitle})
                .section(QLatin1Char('\n'), 0, 0);
        ASSERT_FALSE(window.isEmpty()) << "start " << kill << ": the window never showed";

        QProcess user;
        user.setProcessEnvironment(environment_);
        if (kill % 2 == 0) {
            user.start(QStringLiteral("xdotool"), addAndRemoveRounds(window));
            std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(random)));
        } else {
            user.start(QStringLiteral("xdotool"), addTheFirstEntry(window));
            user.waitForFinished(30000);
            std::this_thread::sleep_for(std::chrono::milliseconds(killAfterAddMs(random)));
        }
        ::kill(static_cast<pid_t>(program.processId()), SIGKILL);
        program.waitForFinished(10000);
        user.kill();
        user.waitForFinished(10000);
        // A typist cut off between pressing a key and letting it go leaves it held on the
        // display, and the next start would get shifted or repeated keys.
        xdotool(QStringList{QStringLiteral("keyup")} << HeldKeys);

        const std::string bytes = testing::fileBytes(schedule_);
        const std::vector<std::string> added = withAdded(before);
        const bool whole = bytes == encoded(before) || bytes == encoded(added);
        ASSERT_TRUE(whole) << "kill " << kill << " left " << bytes.size()
                           << " bytes that are neither the old list nor the new one; lines the "
                              "new one lacks:\n"
                           << linesMissingFrom(added, bytes);
        if (bytes == encoded(added)) {
            ++killedWithTheEntryAdded;
            before = added;
        }
    }
    const QStringList temporaries =
        QDir(app_.path()).entryList({QStringLiteral("rebootdata.qv.*")}, QDir::Files);
    std::printf("%d kills, %d with the entry added, %lld temporary files left by kills mid-save\n",
                Kills, killedWithTheEntryAdded, static_cast<long long>(temporaries.size()));
    EXPECT_GT(killedWithTheEntryAdded, 0) << "the window never saved: the keys missed";
}

} // namespace
} // namespace lullmark
