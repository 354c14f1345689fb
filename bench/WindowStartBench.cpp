// How long the main window takes from its creation to its first showing, with an empty schedule
// and with 100,000 entries, on the program's real event yield, file store and text order.

#include "ScheduleFiles.h"
#include "platform/qt/QtEventYield.h"
#include "platform/qt/QtFileStore.h"
#include "platform/qt/QtTextOrder.h"
#include "shell/Form1.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace lullmark {
namespace {

void WindowStart(benchmark::State& state) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    QtEventYield yield;
    QtFileStore files;
    QtTextOrder order;
    writeScheduleFile(folder, static_cast<int>(state.range(0)), order);
    NoSettings settings;
    SilentBoxes boxes;
    NoLauncher launcher;
    FixedClock clock;
    NoEnd end;
    NoPower power;
    for (auto _ : state) {
        Form1 form(Form1Services{boxes, yield, settings, launcher, clock, end, power, files, order,
                                 folder, folder, "file:///help.html", ""});
        form.Form_Load();
        form.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(form.schedule().count());
    }
}

// 0 entries is the start every other figure is measured against.
BENCHMARK(WindowStart)->Arg(0)->Arg(Entries)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lullmark

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
