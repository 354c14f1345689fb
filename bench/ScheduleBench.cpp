// How the schedule copes with 100,000 entries: loading the file, a tick that finds nothing due,
// and adding or removing one entry with its save. The window's event yield runs as in the
// program (a QCoreApplication with nothing pending); "NoYield" variants show what the yields cost.

#include "platform/PowerSystem.h"
#include "platform/qt/QtEventYield.h"
#include "platform/qt/QtFileStore.h"
#include "power/RunAction.h"
#include "schedule/ScheduleEditor.h"
#include "schedule/SchedulerTick.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <string>

namespace lullmark {
namespace {

constexpr int Entries = 100000;

class NoYield : public EventYield {
public:
    void yield() override {}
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
    bool startProgram(const std::string&) override { return true; }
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
std::string entry(int i) {
    static const char* const Days[] = {"Every Day", "Sunday",   "Monday", "Tuesday",
                                       "Wednesday", "Thursday", "Friday", "Saturday"};
    static const char* const Actions[] = {"Reboot", "Force LogOff", "ShutDown",
                                          "Force LockWorkStation"};
    const int minute = (i * 7) % 60 == 33 ? 34 : (i * 7) % 60;
    return std::to_string(i % 12 + 1) + ":" + (minute < 10 ? "0" : "") + std::to_string(minute) +
           (i % 2 ? " PM" : " AM") + "-" + Actions[i % 4] +
           (i % 3 ? "-Repeat YES-" : "-Repeat NO-") + Days[i % 8];
}

// A schedule folder holding a file of `Entries` lines.
struct LargeSchedule {
    explicit LargeSchedule(EventYield& yield, int entries = Entries)
        : file(files, yield, dir.path().toStdString()) {
        for (int i = 0; i < entries; ++i) {
            list.add(entry(i));
        }
        file.SetFileData(list);
    }
    QTemporaryDir dir;
    QtFileStore files;
    ScheduleFile file;
    ScheduleList list;
};

template <typename Yield> void LoadFile(benchmark::State& state) {
    Yield yield;
    LargeSchedule schedule(yield);
    for (auto _ : state) {
        ScheduleList list;
        schedule.file.GetFileData(list);
        benchmark::DoNotOptimize(list.count());
    }
}

template <typename Yield> void TickNothingDue(benchmark::State& state) {
    Yield yield;
    LargeSchedule schedule(yield);
    NoSettings settings;
    NoPower power;
    SilentBoxes boxes;
    FixedClock clock;
    ScheduledDispatch dispatch(schedule.list, schedule.file, yield, settings, power);
    NoLauncher launcher;
    NoEnd end;
    ErrorReport report(boxes, launcher, end);
    SchedulerTick tick(schedule.list, clock, yield, dispatch, report);
    for (auto _ : state) {
        tick.TimerData_Timer();
    }
}

template <typename Yield> void AddOneAndSave(benchmark::State& state) {
    Yield yield;
    LargeSchedule schedule(yield);
    SilentBoxes boxes;
    ScheduleEditor editor(schedule.list, schedule.file, boxes);
    EditorChoices choices{PowerAction::Reboot, false, true, "5", "55", "PM", "Monday"};
    for (auto _ : state) {
        editor.addIt(choices);
        state.PauseTiming();
        schedule.list.removeAt(schedule.list.count() / 2);
        state.ResumeTiming();
    }
}

template <typename Yield> void RemoveOneAndSave(benchmark::State& state) {
    Yield yield;
    LargeSchedule schedule(yield);
    SilentBoxes boxes;
    ScheduleEditor editor(schedule.list, schedule.file, boxes);
    for (auto _ : state) {
        editor.removeIt(schedule.list.count() / 2);
        state.PauseTiming();
        schedule.list.add(entry(Entries / 2));
        state.ResumeTiming();
    }
}

// Loading grows as n log n: the file is read and split once, then sorted once.
void LoadFileScaling(benchmark::State& state) {
    NoYield yield;
    LargeSchedule schedule(yield, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ScheduleList list;
        schedule.file.GetFileData(list);
        benchmark::DoNotOptimize(list.count());
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(LoadFileScaling)
    ->RangeMultiplier(4)
    ->Range(1 << 12, 1 << 20)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(LoadFile<QtEventYield>)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadFile<NoYield>)->Unit(benchmark::kMillisecond);
BENCHMARK(TickNothingDue<QtEventYield>)->Unit(benchmark::kMillisecond);
BENCHMARK(TickNothingDue<NoYield>)->Unit(benchmark::kMillisecond);
BENCHMARK(AddOneAndSave<QtEventYield>)->Unit(benchmark::kMillisecond);
BENCHMARK(AddOneAndSave<NoYield>)->Unit(benchmark::kMillisecond);
BENCHMARK(RemoveOneAndSave<QtEventYield>)->Unit(benchmark::kMillisecond);
BENCHMARK(RemoveOneAndSave<NoYield>)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lullmark

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
