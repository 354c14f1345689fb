// The peak memory of each program with a schedule of one 50 MB line (a file no one wrote on
// purpose), against the same program with an empty schedule: the window until it is mapped on a
// private X server, the service until it has read the schedule. Neither may hold more than twice
// the file beyond its own size.

#include "MapWatcher.h"
#include "ProgramStarts.h"
#include "support/VirtualDisplay.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

namespace lullmark {
namespace {

constexpr std::size_t LineBytes = 50u * 1024 * 1024;

std::unique_ptr<testing::VirtualDisplay> display;

// A folder holding copies of both programs with the schedule beside them, which they keep there.
class Schedules {
public:
    explicit Schedules(std::size_t lineBytes) {
        QFile::copy(QStringLiteral(LULLMARK_BINARY), folder_.filePath(QStringLiteral("lullmark")));
        QFile::copy(QStringLiteral(LULLMARK_SERVICE_BINARY),
                    folder_.filePath(QStringLiteral("lullmark-service")));
        std::ofstream(folder_.filePath(QStringLiteral("rebootdata.qv")).toStdString(),
                      std::ios::binary)
            << std::string(lineBytes, 'x') << (lineBytes > 0 ? "\r\n" : "");
        environment_ =
            programEnvironment(display->name(), folder_.filePath(QStringLiteral("config")));
    }

    // The window's peak once it is mapped; -1 when it never was.
    double windowPeakKb(MapWatcher& watcher) const {
        QProcess process;
        process.setProcessEnvironment(environment_);
        process.start(folder_.filePath(QStringLiteral("lullmark")), {});
        const double peak = watcher.waitForMap() ? statusKb(process.processId(), "VmHWM:") : -1;
        process.kill();
        process.waitForFinished(10000);
        return peak;
    }

    // The service's peak once it has logged what it read; -1 when it never did.
    double servicePeakKb() const {
        QProcess process;
        process.setProcessEnvironment(environment_);
        process.setReadChannel(QProcess::StandardError);
        process.start(folder_.filePath(QStringLiteral("lullmark-service")), {});
        process.waitForStarted();
        QByteArray log;
        QElapsedTimer waited;
        waited.start();
        while (!log.contains("schedule read") && waited.elapsed() < 60000 &&
               process.state() == QProcess::Running) {
            process.waitForReadyRead(1000);
            log += process.readAllStandardError();
        }
        const double peak =
            log.contains("schedule read") ? statusKb(process.processId(), "VmHWM:") : -1;
        process.terminate();
        process.waitForFinished(10000);
        return peak;
    }

private:
    QTemporaryDir folder_;
    QProcessEnvironment environment_;
};

void LongLinePeakMemory(benchmark::State& state) {
    const Schedules empty(0);
    const Schedules longLine(LineBytes);
    MapWatcher watcher(display->name().toStdString());
    for (auto _ : state) {
        const double window = longLine.windowPeakKb(watcher);
        const double windowAlone = empty.windowPeakKb(watcher);
        const double service = longLine.servicePeakKb();
        const double serviceAlone = empty.servicePeakKb();
        if (window < 0 || windowAlone < 0) {
            state.SkipWithError("the window was never mapped");
            break;
        }
        if (service < 0 || serviceAlone < 0) {
            state.SkipWithError("the service never read its schedule");
            break;
        }
        const double fileKb = static_cast<double>(LineBytes) / 1024;
        state.counters["file_MB"] = fileKb / 1024;
        state.counters["window_MB"] = window / 1024;
        state.counters["window_empty_MB"] = windowAlone / 1024;
        state.counters["window_extra_per_file"] = (window - windowAlone) / fileKb;
        state.counters["service_MB"] = service / 1024;
        state.counters["service_empty_MB"] = serviceAlone / 1024;
        state.counters["service_extra_per_file"] = (service - serviceAlone) / fileKb;
    }
}
BENCHMARK(LongLinePeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lullmark

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    lullmark::display = std::make_unique<lullmark::testing::VirtualDisplay>();
    benchmark::RunSpecifiedBenchmarks();
    lullmark::display.reset();
    benchmark::Shutdown();
    return 0;
}
