// How long the Windows program takes under Wine from its start until its main window is mapped on
// a private X server: beside an empty schedule, beside 100,000 entries in the order the program
// keeps them and beside the same entries shuffled, and, as the floor, a bare Win32 window of the
// same size with the same menu bar. Each variant starts once in every round, by turns, so that
// the machine's changes of pace fall on all alike; the counters are the medians of the rounds,
// their ratios, and the memory each process holds when its window is mapped.
//
// Run by hand after the Windows build (scripts/test-windows makes it); Wine gets a prefix of its
// own for the run, made afresh (about half a minute).

#include "MapWatcher.h"
#include "ProgramStarts.h"
#include "ScheduleFiles.h"
#include "platform/qt/QtTextOrder.h"
#include "support/VirtualDisplay.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace lullmark {
namespace {

std::unique_ptr<testing::VirtualDisplay> display;

// Wine in a prefix of its own, with one server kept for the whole run, as the Windows tests run.
class WineSession {
public:
    WineSession() {
        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.insert(QStringLiteral("WINEPREFIX"), folder_.filePath(QStringLiteral("wine")));
        environment_.insert(QStringLiteral("WINEARCH"), QStringLiteral("win64"));
        environment_.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
        environment_.insert(QStringLiteral("WINEDLLOVERRIDES"),
                            QStringLiteral("mscoree=;mshtml=;winemenubuilder.exe=d"));
        environment_.insert(QStringLiteral("DISPLAY"), display->name());
        environment_.insert(QStringLiteral("LULLMARK_POWER"), QStringLiteral("print"));
        run(QStringLiteral("wine"), {QStringLiteral("wineboot"), QStringLiteral("-i")});
        run(QStringLiteral("wineserver"), {QStringLiteral("-w")});
        run(QStringLiteral("wineserver"), {QStringLiteral("-p")});
        run(QStringLiteral("wine"), {QStringLiteral("wineboot")});
    }
    ~WineSession() { run(QStringLiteral("wineserver"), {QStringLiteral("-k")}); }
    WineSession(const WineSession&) = delete;
    WineSession& operator=(const WineSession&) = delete;

    const QProcessEnvironment& environment() const { return environment_; }

private:
    void run(const QString& program, const QStringList& arguments) const {
        QProcess process;
        process.setProcessEnvironment(environment_);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(program, arguments);
        process.waitForFinished(180000);
    }

    QTemporaryDir folder_;
    QProcessEnvironment environment_;
};

// A copy of a Windows program in a folder of its own, where the program keeps its schedule.
class WindowsProgram {
public:
    explicit WindowsProgram(const QString& built)
        : program_(folder_.filePath(QFileInfo(built).fileName())) {
        QFile::copy(built, program_);
    }
    std::string folder() const { return folder_.path().toStdString(); }

    Start start(const WineSession& wine, MapWatcher& watcher) const {
        QProcess process;
        process.setProcessEnvironment(wine.environment());
        process.setWorkingDirectory(folder_.path());
        process.setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer clock;
        clock.start();
        process.start(QStringLiteral("wine"), {program_});
        Start start;
        if (watcher.waitForMap()) {
            start.ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            start.residentKb = statusKb(process.processId(), "VmRSS:");
        }
        process.kill();
        process.waitForFinished(10000);
        return start;
    }

private:
    QTemporaryDir folder_;
    QString program_;
};

enum Variant { Bare, Empty, InOrder, Shuffled, Variants };
constexpr std::array<const char*, Variants> VariantNames{"bare", "empty", "in_order", "shuffled"};

void WindowsProgramStart(benchmark::State& state) {
    const WineSession wine;
    std::array<std::unique_ptr<WindowsProgram>, Variants> programs;
    programs[Bare] = std::make_unique<WindowsProgram>(QStringLiteral(LULLMARK_BARE_WINDOW));
    for (const Variant variant : {Empty, InOrder, Shuffled}) {
        programs[variant] =
            std::make_unique<WindowsProgram>(QStringLiteral(LULLMARK_WINDOWS_PROGRAM));
    }
    // For these entries the order of English text on Linux is the Windows program's own (letter
    // case aside, they differ only in letters, digits, colons and spaces, never in hyphens).
    const QtTextOrder english(QLocale(QLocale::English, QLocale::UnitedStates));
    writeScheduleFile(programs[Empty]->folder(), 0, english);
    writeScheduleFile(programs[InOrder]->folder(), Entries, english);
    writeShuffledScheduleFile(programs[Shuffled]->folder(), Entries);

    MapWatcher watcher(display->name().toStdString());
    // The first start of each fills Wine's caches; it is not counted.
    for (const auto& program : programs) {
        program->start(wine, watcher);
    }
    // Each round starts with the next variant: none always follows the same one.
    const auto medians =
        startInTurns<Variants>(state, VariantNames, InOrder, [&](std::size_t variant) {
            return programs[variant]->start(wine, watcher);
        });
    if (!medians) {
        return;
    }
    state.counters["empty_vs_bare"] = medians->ms[Empty] / medians->ms[Bare];
    state.counters["in_order_vs_empty"] = medians->ms[InOrder] / medians->ms[Empty];
    state.counters["shuffled_vs_empty"] = medians->ms[Shuffled] / medians->ms[Empty];
    state.counters["empty_vs_bare_kb"] = medians->kb[Empty] / medians->kb[Bare];
}

BENCHMARK(WindowsProgramStart)->UseManualTime()->Iterations(21)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lullmark

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    for (const char* built : {LULLMARK_WINDOWS_PROGRAM, LULLMARK_BARE_WINDOW}) {
        if (!QFile::exists(QString::fromUtf8(built))) {
            std::fprintf(stderr, "%s is missing: build the Windows version first\n", built);
            return 1;
        }
    }
    lullmark::display = std::make_unique<lullmark::testing::VirtualDisplay>();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    lullmark::display.reset();
    return 0;
}
