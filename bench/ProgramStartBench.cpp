// How long the real program takes from its start until its main window is mapped on an X server
// (a private Xvfb), and the memory it then holds: with an empty schedule, with 100,000 entries
// beside it, and, as the floor, a bare Qt window of the same size with the same menu bar
// (bare_qt_window, given the size the program's window was mapped with). The time a user waits:
// process start, Qt, the schedule loaded, the window laid out and shown.
//
// The three take turns in every round, each round starting with the next, so that the machine's
// changes of pace fall on all alike; the counters are the medians of the rounds and the three
// ratios: the empty start against the bare window in time and in resident memory, and 100,000
// entries against the empty start.

#include "MapWatcher.h"
#include "ProgramStarts.h"
#include "ScheduleFiles.h"
#include "platform/qt/QtTextOrder.h"
#include "support/VirtualDisplay.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lullmark {
namespace {

std::unique_ptr<testing::VirtualDisplay> display;

// A copy of a program in a folder of its own, where the program keeps its schedule (none, or
// `entries` of them) and its settings.
class ProgramCopy {
public:
    ProgramCopy(const QString& built, int entries)
        : program_(folder_.filePath(QFileInfo(built).fileName())) {
        QFile::copy(built, program_);
        writeScheduleFile(folder_.path().toStdString(), entries, QtTextOrder());
        environment_ =
            programEnvironment(display->name(), folder_.filePath(QStringLiteral("config")));
    }

    // From the start until the window is mapped, and the memory held then.
    Start start(MapWatcher& watcher) const {
        QProcess process;
        process.setProcessEnvironment(environment_);
        QElapsedTimer clock;
        clock.start();
        process.start(program_, arguments_);
        Start start;
        if (watcher.waitForMap()) {
            start.ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            start.residentKb = statusKb(process.processId(), "VmRSS:");
            start.size = watcher.lastMappedSize();
        }
        process.kill();
        process.waitForFinished(10000);
        return start;
    }
    void setArguments(const QStringList& arguments) { arguments_ = arguments; }

private:
    QTemporaryDir folder_;
    QString program_;
    QStringList arguments_;
    QProcessEnvironment environment_;
};

enum Variant { Bare, Empty, Large, Variants };
constexpr std::array<const char*, Variants> VariantNames{"bare", "empty", "entries"};

void ProgramStart(benchmark::State& state) {
    std::array<std::unique_ptr<ProgramCopy>, Variants> programs;
    programs[Bare] = std::make_unique<ProgramCopy>(QStringLiteral(BARE_QT_WINDOW), 0);
    programs[Empty] = std::make_unique<ProgramCopy>(QStringLiteral(LULLMARK_BINARY), 0);
    programs[Large] = std::make_unique<ProgramCopy>(QStringLiteral(LULLMARK_BINARY), Entries);
    MapWatcher watcher(display->name().toStdString());
    // The first start of each fills the system's caches and writes the program's settings for
    // the first time; it is not counted. The program's window tells the bare window its size.
    for (const Variant variant : {Empty, Large, Bare}) {
        const Start start = programs[variant]->start(watcher);
        if (variant == Empty) {
            const auto [width, height] = start.size;
            programs[Bare]->setArguments({QString::number(width), QString::number(height)});
        }
    }
    const auto medians =
        startInTurns<Variants>(state, VariantNames, Large, [&](std::size_t variant) {
            return programs[variant]->start(watcher);
        });
    if (!medians) {
        return;
    }
    state.counters["empty_vs_bare"] = medians->ms[Empty] / medians->ms[Bare];
    state.counters["empty_vs_bare_kb"] = medians->kb[Empty] / medians->kb[Bare];
    state.counters["entries_vs_empty"] = medians->ms[Large] / medians->ms[Empty];
}

BENCHMARK(ProgramStart)->UseManualTime()->Iterations(21)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lullmark

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    lullmark::display = std::make_unique<lullmark::testing::VirtualDisplay>();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    lullmark::display.reset();
    return 0;
}
