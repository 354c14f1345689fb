/*
 * These classes work in memory: calls go into public vectors or counters, and results come from
 * public fields that a test sets beforehand. The `std::function` hooks run in the middle of a
 * call, after it is recorded, so a test can inspect or change state while the code under test is
 * still inside it; an unset hook is skipped. `Launcher` and the programs it starts share one stop
 * counter, so the launcher must outlive them.
 */
#pragma once

// Recording stand-ins for the platform's services: what must not happen on a build machine
// (power requests, ending the test process, modal boxes) and the clock.

#include "platform/AsciiText.h"
#include "platform/Clock.h"
#include "platform/EventYield.h"
#include "platform/Launcher.h"
#include "platform/MessageBoxes.h"
#include "platform/PowerSystem.h"
#include "platform/ProcessEnd.h"
#include "platform/SettingsStore.h"
#include "schedule/WallMinutes.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace lullmark::fakes {

struct ShownBox {
    std::string prompt;
    Buttons buttons;
    std::string title;
};

class MessageBoxes : public lullmark::MessageBoxes {
public:
    Answer show(const std::string& prompt, Buttons buttons, const std::string& title) override {
        // Recorded before the hook, so `onShow` finds this box at the back of `shown`. The answers
        // are read after it, so the hook can still queue one for this very box.
        shown.push_back({prompt, buttons, title});
        if (onShow) {
            onShow();
        }
        // An Ok box takes nothing from the queue. With `answers` holding one Yes, an Ok box and
        // then two Yes/No boxes give Ok, Yes, No.
        if (buttons == Buttons::Ok) {
            return Answer::Ok;
        }
        if (answers.empty()) {
            return Answer::No;
        }
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<ShownBox> shown;
    std::deque<Answer> answers; // for Yes/No boxes, in order; No when none is left
    std::function<void()> onShow;
};

class EventYield : public lullmark::EventYield {
public:
    void yield() override {
        ++yields;
        if (onYield) {
            onYield();
        }
    }
    // Returns at once without sleeping. Code that waits for a change gets it only if `onWait` or
    // something else in the test makes it.
    void waitForEvents(std::chrono::milliseconds slice) override {
        ++waits;
        if (onWait) {
            onWait(slice);
        }
    }

    int yields = 0;
    int waits = 0;
    std::function<void()> onYield;
    std::function<void(std::chrono::milliseconds)> onWait;
};

// Section and key names compare without regard to letter case, as in the real store.
class SettingsStore : public lullmark::SettingsStore {
public:
    std::string read(const std::string& section, const std::string& key,
                     const std::string& fallback) override {
        const auto found = values.find(name(section, key));
        // A stored empty value is returned as it is; the fallback is for a missing key only.
        return found == values.end() ? fallback : found->second;
    }
    void write(const std::string& section, const std::string& key,
               const std::string& value) override {
        values[name(section, key)] = value;
        // The log keeps the names as the caller spelled them, while the map key is in lower case:
        // `Main`, `Key`, `1` logs `Main/Key=1`.
        writes.push_back(section + "/" + key + "=" + value);
    }
    bool remove(const std::string& section, const std::string& key) override {
        // Logged even when there is nothing to remove; the result tells whether the key existed.
        removals.push_back(section + "/" + key);
        return values.erase(name(section, key)) > 0;
    }
    // Stores without logging, so a test's preparation does not show up in `writes`.
    void set(const std::string& section, const std::string& key, const std::string& value) {
        values[name(section, key)] = value;
    }
    std::string get(const std::string& section, const std::string& key) {
        // The marker tells a missing key from one stored empty.
        return read(section, key, "<absent>");
    }

    std::vector<std::string> writes;
    std::vector<std::string> removals;

private:
    static std::string name(const std::string& section, const std::string& key) {
        // The line break keeps pairs apart that would otherwise join to the same text, such as
        // `ab` + `c` and `a` + `bc`.
        return asciiLower(section) + '\n' + asciiLower(key);
    }
    std::map<std::string, std::string> values;
};

// A started program that ends as the test says, after being looked at `looksBeforeEnd` times.
class RunningProgram : public lullmark::RunningProgram {
public:
    RunningProgram(std::optional<ProgramEnd> ending, int looksBeforeEnd, int& stops)
        : ending_(std::move(ending))
        , looksLeft_(looksBeforeEnd)
        , stops_(stops) {}
    std::optional<ProgramEnd> end() override {
        // With 2 looks left, two calls give nothing and the third gives `ending_`. If `ending_`
        // itself is empty, the program goes on running until it is stopped.
        if (looksLeft_ > 0) {
            --looksLeft_;
            return std::nullopt;
        }
        return ending_;
    }
    void stop() override {
        ++stops_;
        // Replaces whatever end was planned; looks still left are counted down before it is
        // reported.
        ending_ = ProgramEnd{};
    }

private:
    std::optional<ProgramEnd> ending_;
    int looksLeft_;
    // Refers to the launcher's counter, so stops add up over all the programs it started.
    int& stops_;
};

class Launcher : public lullmark::Launcher {
public:
    std::unique_ptr<lullmark::RunningProgram> runProgram(const std::string& path) override {
        // The path is recorded even when the start is then refused with a null pointer.
        programs.push_back(path);
        if (!programsStart) {
            return nullptr;
        }
        // The ending and the number of looks are copied here, so changing them later affects only
        // programs started afterwards.
        return std::make_unique<RunningProgram>(programsEnd, looksBeforeEnd, stops);
    }
    bool openUrl(const std::string& url) override {
        urls.push_back(url);
        return true;
    }

    std::vector<std::string> programs;
    std::vector<std::string> urls;
    bool programsStart = true;
    std::optional<ProgramEnd> programsEnd = ProgramEnd{0, {}}; // nothing: they never end
    int looksBeforeEnd = 0;
    int stops = 0;
};

class Clock : public lullmark::Clock {
public:
    LocalTime now() override {
        const LocalTime reading = time;
        // Only the epoch seconds advance, and only after the reading is taken; the calendar fields
        // stay as set. With 30 seconds per reading, successive calls give 0, 30 and 60 seconds
        // past the set time.
        time.epochSeconds += secondsPerReading;
        return reading;
    }
    // A local time; `weekday` Sunday = 1.
    void set(int year, int month, int day, int hour, int minute, int weekday = 1) {
        time.year = year;
        time.month = month;
        time.day = day;
        time.hour = hour;
        time.minute = minute;
        // Not worked out from the date: a test that depends on the weekday must pass it.
        time.weekday = weekday;
        // Comes last because it is computed from the fields above.
        time.epochSeconds = wallMinute(time) * 60; // a clock on UTC
    }

    LocalTime time;
    int secondsPerReading = 0;
};

class ProcessEnd : public lullmark::ProcessEnd {
public:
    // Returns to the caller, so code after the call still runs in a test.
    void endNow() override { ++ends; }
    int ends = 0;
};

class PowerSystem : public lullmark::PowerSystem {
public:
    void enableShutdownPrivilege() override { record("privilege"); }
    void exitWindows(std::uint32_t exitFlags) override {
        record("exit " + std::to_string(exitFlags));
    }
    void lockWorkStation() override { record("lock"); }

    // One list for every kind of request, so their order can be checked too.
    std::vector<std::string> calls;
    std::function<void()> onRequest;

private:
    void record(std::string call) {
        calls.push_back(std::move(call));
        if (onRequest) {
            onRequest();
        }
    }
};

} // namespace lullmark::fakes
