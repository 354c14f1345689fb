// lullmark-service: the schedule carried out while no Lullmark window runs.

#include "companion/DesktopNotifier.h"
#include "companion/JournalStream.h"
#include "companion/MinuteClock.h"
#include "companion/QtAlarm.h"
#include "companion/ScheduleSource.h"
#include "companion/ServiceLock.h"
#include "companion/ServiceLog.h"
#include "companion/ServiceLoop.h"
#include "companion/ServiceSchedule.h"
#include "companion/ServiceSignals.h"
#include "companion/ServiceWarnings.h"
#include "companion/StartedClock.h"
#include "companion/WindowLock.h"
#include "platform/ChosenPowerSystem.h"
#include "platform/DataLocation.h"
#include "platform/Diagnostics.h"
#include "platform/qt/ClockSetWatch.h"
#include "platform/qt/NotificationWarnings.h"
#include "platform/qt/QtClock.h"
#include "platform/qt/QtEventYield.h"
#include "platform/qt/QtFileStore.h"
#include "platform/qt/QtSettingsStore.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtTextOrder.h"
#include "power/RunAction.h"
#include "schedule/ScheduleFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* Help =
    "Usage: lullmark-service [--help | --version]\n"
    "\n"
    "Carries out the Lullmark schedule while no Lullmark window runs: once a minute, just after\n"
    "the minute begins, it makes the power request of every entry due in that minute. It reads\n"
    "the same schedule file as the window, afresh whenever it changed, and leaves the schedule\n"
    "to the window while one runs for the same user. Log lines go to standard error.\n"
    "Runs as the systemd user service lullmark.service, which \"Set Service\" in the window\n"
    "installs and removes.\n"
    "\n"
    "Options:\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Environment:\n"
    "  LULLMARK_POWER=print  print each power request on standard output instead of making it\n";

// Tests start the service's clock at a chosen local time (ISO 8601), running on from there.
constexpr const char* TestTimeVariable = "LULLMARK_SERVICE_TEST_TIME";

// Nothing when the variable holds no date and time.
std::unique_ptr<lullmark::Clock> chooseClock() {
    // An unset variable and an empty one read the same here, and both give the real clock.
    const QString start = qEnvironmentVariable(TestTimeVariable);
    if (start.isEmpty()) {
        return std::make_unique<lullmark::QtClock>();
    }
    // An unreadable time gives no clock at all instead of the real one, so a mistyped test start
    // ends in main with exit code 2 and never serves the schedule at the present time.
    const QDateTime time = QDateTime::fromString(start, Qt::ISODate);
    if (!time.isValid()) {
        return nullptr;
    }
    return std::make_unique<lullmark::StartedClock>(time);
}

} // namespace

// Exit codes: 0 after help or version, 2 for unknown arguments or a bad test time, 1 when the
// service lock is not held, and otherwise the status with which the event loop ends.
int main(int argc, char* argv[]) {
    // Read before Qt sees them, so that every argument is the program's own.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // The whole argument list is compared, so an option counts only when it stands alone: "--help
    // --version" is reported as unknown arguments.
    if (arguments == std::vector<std::string>{"--help"}) {
        std::cout << Help;
        return 0;
    }
    if (arguments == std::vector<std::string>{"--version"}) {
        std::cout << "lullmark-service 2.1\n";
        return 0;
    }
    if (!arguments.empty()) {
        std::cerr << "lullmark-service: unknown arguments:";
        for (const std::string& argument : arguments) {
            std::cerr << ' ' << argument;
        }
        std::cerr << "\nTry 'lullmark-service --help'.\n";
        return 2;
    }

    // QCoreApplication keeps a reference to this count, so it must live as long as app does.
    int qtArgc = 1; // Qt sees the program's name only
    QCoreApplication app(qtArgc, argv);

    using namespace lullmark;
    ServiceLog log(std::cerr, standardErrorIsJournal());
    // A refused request or a failed save means the schedule was not carried out: an error, and
    // told on the desktop too.
    DesktopNotifier notifier;
    // Set before the clock, the lock and the schedule are made, so that a diagnostic from any of
    // them already reaches the log and the desktop. The sink refers to log and notifier, which
    // therefore stand before it.
    setDiagnosticSink([&log, &notifier](std::string_view line) {
        log.error(line);
        notifier.notify("Lullmark could not carry out its schedule", line);
    });
    const std::unique_ptr<Clock> clock = chooseClock();
    if (!clock) {
        log.error(std::string(TestTimeVariable) + " is not a date and time such as " +
                  "2026-12-16T22:30:00");
        return 2;
    }
    QtEventYield yield;
    QtFileStore files;
    const std::string folder =
        scheduleFolder(files, fromQt(QCoreApplication::applicationDirPath()));
    // A second service would make every request twice.
    QDir().mkpath(QString::fromStdString(folder)); // made on the first save otherwise
    // A named local, so that the lock object lives until main returns. It is taken before the
    // schedule is built and the loop started, so a second service ends without having served
    // anything.
    const ServiceLock serviceLock(serviceLockPath(folder));
    if (!serviceLock.held()) {
        log.error(serviceLock.failure() + "; this one ends");
        return 1;
    }
    QtSettingsStore settings(QtSettingsStore::defaultPath());
    const std::unique_ptr<PowerSystem> power = choosePowerSystem();

    const QtTextOrder order;
    // Holds the parts that the warning check and the loop below are built from; declared before
    // them, it is destroyed after them.
    ServiceSchedule schedule(files, yield, settings, *power, *clock, order, folder, log);
    QtAlarm alarm;
    WindowLockGate window(windowLockPath(folder));
    ServiceSignals serviceSignals;
    NotificationWarnings notifications;
    ServiceWarnings warnings(
        log,
        [&notifications](const std::string& text, std::chrono::seconds shownFor,
                         std::function<void()> declined) -> std::optional<std::string> {
            // The callback's result is a reason for failure: nothing means that the warning is on
            // the screen, a text says why it is not. The decline handler is moved into the
            // notification, so it must not be used after this call.
            if (notifications.show(QString::fromStdString(text), shownFor, std::move(declined))) {
                return std::nullopt;
            }
            return "no notification server that offers a choice answers";
        });
    WarningCheck warningCheck(schedule.list, *clock, settings, schedule.warned, warnings);
    ServiceLoop loop(schedule.minutes, alarm, window, schedule.source, schedule.list,
                     schedule.dispatch, schedule.served, schedule.warned, warningCheck, log,
                     serviceSignals);
    // The loop is built from the alarm and the signals, so their handlers can be attached only
    // once it exists. They must be in place before loop.start(), or an alarm or a reload could
    // find no handler.
    alarm.onAlarm([&loop] { loop.onAlarm(); });
    serviceSignals.onReload([&loop] { loop.reload(); });
    // A wait armed before the clock was set no longer ends at the right minute, so the loop is
    // woken at once. The watch is a named local because it has to live while the event loop runs.
    const ClockSetWatch clockSet([&loop, &log] {
        log.info("the clock was set: serving the minute it shows now");
        loop.onAlarm();
    });

    log.info("started; schedule file " + schedule.file.path());
    loop.start();
    // Blocks in the event loop, where alarms, reloads and clock changes are handled; the lines
    // after it run only once the service is ending.
    const int status = serviceSignals.exec();
    log.info("stopped");
    return status;
}
