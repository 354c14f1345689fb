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

#include <algorithm>
#include <array>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lullmark {
namespace {

std::unique_ptr<testing::VirtualDisplay> display;

struct Start {
    double ms = -1; // negative: the window was never mapped
    double residentKb = 0;
    std::pair<int, int> size; // the window's width and height
};

// The resident memory of a process, from Linux's own account of it.
double residentKb(qint64 pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stod(line.substr(6));
        }
    }
    return 0;
}

// A copy of a program in a folder of its own, where the program keeps its schedule (none, or
// `entries` of them) and its settings.
class ProgramCopy {
public:
    ProgramCopy(const QString& built, int entries)
        : program_(folder_.filePath(QFileInfo(built).fileName())) {
        QFile::copy(built, program_);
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
            start.residentKb = residentKb(process.processId());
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

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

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
    std::array<std::vector<double>, Variants> ms;
    std::array<std::vector<double>, Variants> kb;
    int round = 0;
    for (auto _ : state) {
        for (int turn = 0; turn < Variants; ++turn) {
            const int variant = (round + turn) % Variants;
            const Start start = programs[variant]->start(watcher);
            if (start.ms < 0) {
                state.SkipWithError("a window was never mapped");
                return;
            }
            ms[variant].push_back(start.ms);
            kb[variant].push_back(start.residentKb);
        }
        state.SetIterationTime(ms[Large].back() / 1e3);
        ++round;
    }
    for (int variant = 0; variant < Variants; ++variant) {
        state.counters[std::string(VariantNames[variant]) + "_ms"] = median(ms[variant]);
        state.counters[std::string(VariantNames[variant]) + "_kb"] = median(kb[variant]);
    }
    state.counters["empty_vs_bare"] = median(ms[Empty]) / median(ms[Bare]);
    state.counters["empty_vs_bare_kb"] = median(kb[Empty]) / median(kb[Bare]);
    state.counters["entries_vs_empty"] = median(ms[Large]) / median(ms[Empty]);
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
