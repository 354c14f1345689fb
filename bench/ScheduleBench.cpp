// How the schedule copes with 100,000 entries: loading the file, a tick that finds nothing due,
// and adding or removing one entry with its save. The window's event yield runs as in the
// program (a QCoreApplication with nothing pending); "NoYield" variants show what the yields cost.

#include "StandIns.h"
#include "platform/qt/QtClock.h"
#include "platform/qt/QtEventYield.h"
#include "platform/qt/QtFileStore.h"
#include "platform/qt/QtTextOrder.h"
#include "power/RunAction.h"
#include "schedule/ScheduleEditor.h"
#include "schedule/SchedulerTick.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace lullmark {
namespace {

const AsciiTextOrder AsciiOrder;

// A schedule folder holding a file of `Entries` lines, written in the given order as the program
// writes them.
struct LargeSchedule {
    explicit LargeSchedule(EventYield& yield, int entries = Entries,
                           const TextOrder& order = AsciiOrder)
        : file(files, yield, dir.path().toStdString())
        , list(order) {
        std::vector<std::string> lines;
        for (int i = 0; i < entries; ++i) {
            lines.push_back(entry(i));
        }
        list.addAll(std::move(lines));
        file.SetFileData(list);
    }
    QTemporaryDir dir;
    QtFileStore files;
    ScheduleFile file;
    ScheduleList list;
};

template <typename Yield, typename Order = AsciiTextOrder> void LoadFile(benchmark::State& state) {
    Yield yield;
    const Order order;
    LargeSchedule schedule(yield, Entries, order);
    for (auto _ : state) {
        ScheduleList list(order);
        schedule.file.GetFileData(list);
        benchmark::DoNotOptimize(list.count());
    }
}

template <typename Yield, typename TheClock = FixedClock>
void TickNothingDue(benchmark::State& state) {
    Yield yield;
    LargeSchedule schedule(yield);
    NoSettings settings;
    NoPower power;
    SilentBoxes boxes;
    TheClock clock;
    ScheduledDispatch dispatch(schedule.list, schedule.file, settings, power);
    NoLauncher launcher;
    ErrorReport report(boxes, launcher);
    ServedRecord served(schedule.files, schedule.dir.path().toStdString());
    WarnedRecord warned(schedule.files, schedule.dir.path().toStdString());
    SchedulerTick tick(schedule.list, clock, yield, dispatch, report, boxes, served, warned);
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
// In the user's order, as the program loads it.
BENCHMARK(LoadFile<QtEventYield, QtTextOrder>)->Unit(benchmark::kMillisecond);
BENCHMARK(TickNothingDue<QtEventYield>)->Unit(benchmark::kMillisecond);
BENCHMARK(TickNothingDue<NoYield>)->Unit(benchmark::kMillisecond);
// The program's own clock, read for every entry as the walk goes.
BENCHMARK(TickNothingDue<QtEventYield, QtClock>)->Unit(benchmark::kMillisecond);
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
