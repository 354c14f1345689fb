// How long the real program takes from its start until its main window is mapped on an X server
// (a private Xvfb), with an empty schedule and with 100,000 entries beside it. The time a user
// waits: process start, Qt, the schedule loaded and sorted, the window laid out and shown.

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
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace lullmark {
namespace {

std::unique_ptr<testing::VirtualDisplay> display;

// Tells when a top-level window is mapped on the display.
class MapWatcher {
public:
    explicit MapWatcher(const QString& displayName)
        : connection_(xcb_connect(displayName.toLatin1().constData(), nullptr)) {
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, screen->root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
    }
    ~MapWatcher() { xcb_disconnect(connection_); }
    MapWatcher(const MapWatcher&) = delete;
    MapWatcher& operator=(const MapWatcher&) = delete;

    void waitForMap() {
        while (xcb_generic_event_t* event = xcb_wait_for_event(connection_)) {
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
            std::free(event);
            if (mapped) {
                return;
            }
        }
    }

private:
    xcb_connection_t* connection_;
};

void ProgramStart(benchmark::State& state) {
    // A copy of the program in a folder of its own, so that its schedule lies beside it.
    QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("lullmark"));
    QFile::copy(QStringLiteral(LULLMARK_BINARY), program);
    writeScheduleFile(folder.path().toStdString(), static_cast<int>(state.range(0)), QtTextOrder());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display->name());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                       folder.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    environment.insert(QStringLiteral("LULLMARK_POWER"), QStringLiteral("print"));

    MapWatcher watcher(display->name());
    for (auto _ : state) {
        QProcess process;
        process.setProcessEnvironment(environment);
        QElapsedTimer clock;
        clock.start();
        process.start(program, {});
        watcher.waitForMap();
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        process.kill();
        process.waitForFinished(10000);
    }
}

// 0 entries is the start the other figure is measured against.
BENCHMARK(ProgramStart)
    ->Arg(0)
    ->Arg(Entries)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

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
