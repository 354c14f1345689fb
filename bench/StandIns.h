/*
 * Supplies collaborators that do nothing or answer with constants, so that dialogs, waits, power
 * requests and stored settings add nothing to a measured time. The fixed clock and the entry
 * generator belong together: the clock stands at minute 33, which the generator never gives, so a
 * change to one must be checked against the other.
 */
#pragma once

// Stand-ins for the outside world where a benchmark measures the program's own work.

#include "platform/Clock.h"
#include "platform/EventYield.h"
#include "platform/Launcher.h"
#include "platform/MessageBoxes.h"
#include "platform/PowerSystem.h"
#include "platform/ProcessEnd.h"
#include "platform/SettingsStore.h"

#include <string>

namespace lullmark {

constexpr int Entries = 100000;

class NoYield : public EventYield {
public:
    void yield() override {}
    // Returns at once whatever the duration, so a loop that relies on it to pause would spin.
    void waitForEvents(std::chrono::milliseconds) override {}
};

class NoPower : public PowerSystem {
public:
    void enableShutdownPrivilege() override {}
    void exitWindows(std::uint32_t) override {}
    void lockWorkStation() override {}
};

class NoSettings : public SettingsStore {
public:
    // Gives back the caller's own default, as if no setting had ever been stored.
    std::string read(const std::string&, const std::string&, const std::string& d) override {
        return d;
    }
    void write(const std::string&, const std::string&, const std::string&) override {}
    bool remove(const std::string&, const std::string&) override { return false; }
};

class SilentBoxes : public MessageBoxes {
public:
    Answer show(const std::string&, Buttons, const std::string&) override { return Answer::Ok; }
};

class NoLauncher : public Launcher {
public:
    std::unique_ptr<RunningProgram> runProgram(const std::string&) override { return nullptr; }
    bool openUrl(const std::string&) override { return true; }
};

class NoEnd : public ProcessEnd {
public:
    void endNow() override {}
};

class FixedClock : public Clock {
public:
    LocalTime now() override {
        LocalTime t;
        t.hour = 3;
        t.minute = 33;
        t.weekday = 4;
        return t;
    }
};

// Entries spread over every day, hour, minute and action, none of them due at 3:33 AM.
inline std::string entry(int i) {
    static const char* const Days[] = {"Every Day", "Sunday",   "Monday", "Tuesday",
                                       "Wednesday", "Thursday", "Friday", "Saturday"};
    static const char* const Actions[] = {"Reboot", "Force LogOff", "ShutDown",
                                          "Force LockWorkStation"};
    // Minute 33 moves to 34: i = 39 gives 273 % 60 = 33, hence 34.
    const int minute = (i * 7) % 60 == 33 ? 34 : (i * 7) % 60;
    // For i = 39 this makes "4:34 PM-Force LockWorkStation-Repeat NO-Saturday". The text repeats
    // every 120 values of i, so large schedules hold many equal lines.
    return std::to_string(i % 12 + 1) + ":" + (minute < 10 ? "0" : "") + std::to_string(minute) +
           (i % 2 ? " PM" : " AM") + "-" + Actions[i % 4] +
           (i % 3 ? "-Repeat YES-" : "-Repeat NO-") + Days[i % 8];
}

} // namespace lullmark
