// How long the real program takes from its start until its main window is mapped on an X server
// (a private Xvfb), with an empty schedule and with 100,000 entries beside it. The time a user
// waits: process start, Qt, the schedule loaded and sorted, the window laid out and shown.

#include "MapWatcher.h"
#include "ScheduleFiles.h"
#include "platform/qt/QtTextOrder.h"
#include "support/VirtualDisplay.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace lullmark {
namespace {

std::unique_ptr<testing::VirtualDisplay> display;

// A copy of the program in a folder of its own, with a schedule of `entries` beside it.
class ProgramCopy {
public:
    explicit ProgramCopy(int entries)
        : program_(folder_.filePath(QStringLiteral("lullmark"))) {
        QFile::copy(QStringLiteral(LULLMARK_BINARY), program_);
        writeScheduleFile(folder_.path().toStdString(), entries, QtTextOrder());
        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.insert(QStringLiteral("DISPLAY"), display->name());
        environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment_.insert(QStringLiteral("XDG_CONFIG_HOME"),
                            folder_.filePath(QStringLiteral("config")));
        environment_.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                            QStringLiteral("disabled:"));
        environment_.insert(QStringLiteral("LULLMARK_POWER"), QStringLiteral("print"));
    }

    // Milliseconds from the start until the window is mapped; negative when it never was.
    double start(MapWatcher& watcher) const {
        QProcess process;
        process.setProcessEnvironment(environment_);
        QElapsedTimer clock;
        clock.start();
        process.start(program_, {});
        const bool mapped = watcher.waitForMap();
        const double elapsed = mapped ? static_cast<double>(clock.nsecsElapsed()) / 1e6 : -1;
        process.kill();
        process.waitForFinished(10000);
        return elapsed;
    }

private:
    QTemporaryDir folder_;
    QString program_;
    QProcessEnvironment environment_;
};

// The empty start and the start beside 100,000 entries take turns, so that the machine's own
// changes of pace fall on both alike; the iteration's time is the large one, and the counters
// give both and their ratio.
void ProgramStart(benchmark::State& state) {
    const ProgramCopy empty(0);
    const ProgramCopy large(Entries);
    MapWatcher watcher(display->name().toStdString());
    double emptyMs = 0;
    double largeMs = 0;
    for (auto _ : state) {
        const double emptyStart = empty.start(watcher);
        const double ms = large.start(watcher);
        if (emptyStart < 0 || ms < 0) {
            state.SkipWithError("the program's window was never mapped");
            break;
        }
        emptyMs += emptyStart;
        largeMs += ms;
        state.SetIterationTime(ms / 1e3);
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["empty_ms"] = emptyMs / runs;
    state.counters["entries_ms"] = largeMs / runs;
    state.counters["ratio"] = largeMs / emptyMs;
}

BENCHMARK(ProgramStart)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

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
