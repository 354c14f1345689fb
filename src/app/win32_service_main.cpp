// lullmark-service.exe: the Windows service "Lullmark", which carries out the schedule while no
// Lullmark window runs; also installs and removes itself.

#include "companion/MinuteClock.h"
#include "companion/ScheduleSource.h"
#include "companion/ServiceLog.h"
#include "companion/ServiceLoop.h"
#include "companion/ServiceSchedule.h"
#include "companion/ServiceWarnings.h"
#include "companion/win32/ActingAsUsers.h"
#include "companion/win32/ChangeRights.h"
#include "companion/win32/ConsoleProgram.h"
#include "companion/win32/ConsoleSessionCalls.h"
#include "companion/win32/EventLog.h"
#include "companion/win32/FolderCalls.h"
#include "companion/win32/GuardedFileStore.h"
#include "companion/win32/LogFile.h"
#include "companion/win32/MachineFolders.h"
#include "companion/win32/ServiceInstall.h"
#include "companion/win32/ServicePowerSystem.h"
#include "companion/win32/Win32WindowLock.h"
#include "platform/DataLocation.h"
#include "platform/Diagnostics.h"
#include "platform/NativePowerSystem.h"
#include "platform/PrintingPowerSystem.h"
#include "platform/SettingValues.h"
#include "platform/win32/Win32ApplicationFolder.h"
#include "platform/win32/Win32Clock.h"
#include "platform/win32/Win32EventYield.h"
#include "platform/win32/Win32FileStore.h"
#include "platform/win32/Win32PowerCalls.h"
#include "platform/win32/Win32SettingsStore.h"
#include "platform/win32/Win32TextOrder.h"
#include "power/ExecutePowerAction.h"
#include "power/RunAction.h"
#include "schedule/ScheduleFile.h"
#include "schedule/ScheduleWarnings.h"
#include "schedule/ServedRecord.h"
#include "schedule/WallMinutes.h"
#include "schedule/WarnedRecord.h"
#include "schedule/WarningCheck.h"
#include "shell/win32/Win32Warnings.h"

#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace lullmark;

constexpr const char* Help =
    "Usage: lullmark-service [install [--on-demand] | remove | data-folder | act ACTION [--force]\n"
    "                        | warn | --help | --version]\n"
    "\n"
    "Run by the service manager as the Windows service \"Lullmark\", it carries out the\n"
    "Lullmark schedule while no Lullmark window runs: once a minute, just after the minute\n"
    "begins, it makes the power request of every entry due in that minute. It reads the same\n"
    "schedule file as the window, afresh whenever it changed, and leaves the schedule to the\n"
    "window while one runs. Its log is lullmark-service.log in the Lullmark data folder.\n"
    "\n"
    "  install      install the service (or point it at this copy) and start it; needs an\n"
    "               administrator. --on-demand: start it only when asked, not with Windows\n"
    "  remove       stop and remove the service\n"
    "  data-folder  make the Lullmark data folder, the system's, and its Schedule folder,\n"
    "               whose files every user may change (the installer runs it); needs an\n"
    "               administrator\n"
    "  act          make one power request (Reboot, LogOff, ShutDown or LockWorkStation) in\n"
    "               this session; the service runs it in the session of the user at the\n"
    "               console to log them off or lock their screen\n"
    "  warn         show the warning the service gave of the coming minute's entries in this\n"
    "               session, with \"Not this time\"; the service runs it in the session of the\n"
    "               user at the console\n"
    "  --help       show this help and exit\n"
    "  --version    show the version and exit\n"
    "\n"
    "Environment:\n"
    "  LULLMARK_POWER=print  write each power request to the log instead of making it\n";

// The service's log lies in the machine's folder, which every user can read.
constexpr std::uint64_t LogLimitBytes = 1024 * 1024;

// Shared between serviceMain, which fills them, and onControl, which is registered without a
// context and so can reach them only as globals.
SERVICE_STATUS_HANDLE statusHandle = nullptr;
// A manual-reset event: once set it stays set, so both StopFlag and the wait in serveSchedule see
// the same stop. The clock event resets itself, so one change of the clock wakes the loop once.
HANDLE stopEvent = nullptr;
HANDLE clockSetEvent = nullptr;

// Controls are accepted only while running, so none is asked for before the events exist or once
// stopping has begun. The pending states carry a wait hint of 5000 ms; running and stopped need
// none.
void report(DWORD state, DWORD exitCode = NO_ERROR) {
    SERVICE_STATUS status{};
    status.dwServiceType = SERVICE_WIN32_OWN_PROCESS;
    status.dwCurrentState = state;
    status.dwControlsAccepted =
        state == SERVICE_RUNNING
            ? SERVICE_ACCEPT_STOP | SERVICE_ACCEPT_SHUTDOWN | SERVICE_ACCEPT_TIMECHANGE
            : 0;
    status.dwWin32ExitCode = exitCode;
    status.dwWaitHint = state == SERVICE_RUNNING || state == SERVICE_STOPPED ? 0 : 5000;
    SetServiceStatus(statusHandle, &status);
}

// Lets the loop notice a stop in the middle of its work: a wait of zero only looks at the event
// and returns, without blocking or resetting it.
class StopFlag : public StopRequest {
public:
    bool requested() const override { return WaitForSingleObject(stopEvent, 0) == WAIT_OBJECT_0; }
};

// The alarm as a wait on the service's events: the loop below waits for it.
class WaitAlarm : public Alarm {
public:
    // Nothing is started here; the wait is only stored, and serveSchedule reads it for its next
    // wait. A later call replaces the earlier one.
    void arm(std::chrono::milliseconds wait) override { wait_ = wait; }
    // The wait must not be negative: -1 would turn into INFINITE, and the loop would sleep until a
    // stop or a change of the clock.
    DWORD milliseconds() const { return static_cast<DWORD>(wait_.count()); }

private:
    std::chrono::milliseconds wait_{0};
};

// Called on the dispatcher's thread while serveSchedule runs on the service's own, so it only
// reports and sets events, and the work is left to that loop.
DWORD WINAPI onControl(DWORD control, DWORD, void*, void*) {
    switch (control) {
    case SERVICE_CONTROL_STOP:
    case SERVICE_CONTROL_SHUTDOWN:
        // Reported before the event is set: the other way round, the service thread could already
        // have reported SERVICE_STOPPED, and this older state would overwrite it.
        report(SERVICE_STOP_PENDING);
        SetEvent(stopEvent);
        return NO_ERROR;
    case SERVICE_CONTROL_TIMECHANGE:
        SetEvent(clockSetEvent);
        return NO_ERROR;
    // The service manager already holds the state last reported, so there is nothing to add.
    case SERVICE_CONTROL_INTERROGATE:
        return NO_ERROR;
    default:
        return ERROR_CALL_NOT_IMPLEMENTED;
    }
}

// GetModuleFileNameW returns the buffer's full size when the path did not fit, so the buffer
// doubles until the result is shorter: 260, 520, 1040 characters. A failed call returns 0 and
// gives an empty path.
std::wstring programPath() {
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = 0;
    while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) ==
           path.size()) {
        path.resize(path.size() * 2);
    }
    path.resize(length);
    return path;
}

// An unset variable gives a null pointer, which must be ruled out before the comparison. Only the
// exact word "print" counts.
bool printsRequests() {
    const char* chosen = std::getenv("LULLMARK_POWER");
    return chosen != nullptr && std::string_view(chosen) == "print";
}

std::string logPath() {
    return machineFolder() + "\\lullmark-service.log";
}

// The service's warnings reach the user at the console through a run of this program in their
// session; an answer comes back in the record of warnings, which the service reads before it
// serves the minute.
std::optional<std::string> warnAtConsole() {
    RealWin32PowerCalls calls;
    RealConsoleSessionCalls session;
    ConsoleProgram console(calls, session, programPath());
    const ConsoleStart run = console.start(warnCommandLine(console.program()));
    if (run.result != ConsoleStart::Result::Started) {
        // The reason travels back as the callback's result, as it does in ServiceWarnings' other
        // uses: a text means that no warning was shown.
        return run.why;
    }
    // Only the start is checked. The run goes on by itself after its handle is closed, so the
    // service does not wait for the user's answer.
    calls.closeHandle(run.process);
    return std::nullopt;
}

// The service's requests: reboot and shut down itself, log off and lock through the console.
class ServiceRequests : public PowerSystem {
public:
    void enableShutdownPrivilege() override { power_.enableShutdownPrivilege(); }
    void exitWindows(std::uint32_t exitFlags) override { power_.exitWindows(exitFlags); }
    void lockWorkStation() override { power_.lockWorkStation(); }

private:
    // Members are built in this order, and power_ takes the two above it, so they must stay
    // declared first.
    RealWin32PowerCalls calls_;
    RealConsoleSessionCalls session_;
    ServicePowerSystem power_{calls_, session_, programPath()};
};

// The service's whole working life, from opening the log to the last line in it. It returns only
// when a stop is asked for or the wait fails, and serviceMain then reports the end.
void serveSchedule() {
    LogFile logFile(logPath(), LogLimitBytes);
    std::ostream logStream(&logFile);
    ServiceLog log(logStream, false);
    EventLog eventLog;
    // Every line of the log file goes to the Windows event log as well. The handler refers to
    // eventLog, which is declared after log and used only while the schedule is served.
    log.alsoTo([&eventLog](LogPriority priority, const std::string& line) {
        eventLog.report(priority, line);
    });
    setDiagnosticSink([&log](std::string_view line) { log.error(line); });

    const bool printRequests = printsRequests();
    // The first branch is turned into a pointer to the base by hand, since pointers to two
    // different derived classes have no common type for the conditional. The printing one writes
    // into logStream, which must outlive it.
    const std::unique_ptr<PowerSystem> power =
        printRequests
            ? std::unique_ptr<PowerSystem>(std::make_unique<PrintingPowerSystem>(logStream))
            : std::make_unique<ServiceRequests>();
    // Users may change the schedule's folder: the service reads and writes there with no more
    // rights than theirs, and only plain files.
    Win32FileStore ownFiles;
    UsersImpersonation asUsers;
    GuardedFileStore files(ownFiles, asUsers);
    Win32EventYield yield;
    Win32SettingsStore settings;
    Win32Clock clock;
    // The folder is looked up through the guarded store, so this access too goes through the
    // users' impersonation.
    const std::string folder = scheduleFolder(files, applicationFolder());
    const Win32TextOrder order;
    ServiceSchedule schedule(files, yield, settings, *power, clock, order, folder, log);
    WaitAlarm alarm;
    Win32WindowLockGate window(windowLockPath(folder));
    const StopFlag stop;
    // The text, the duration and the decline handler are left unused: the run in the user's
    // session works out its own text and time from the record of warnings, and writes the answer
    // there.
    ServiceWarnings warnings(log, [](const std::string&, std::chrono::seconds,
                                     std::function<void()>) { return warnAtConsole(); });
    WarningCheck warningCheck(schedule.list, clock, settings, schedule.warned, warnings);
    ServiceLoop loop(schedule.minutes, alarm, window, schedule.source, schedule.list,
                     schedule.dispatch, schedule.served, schedule.warned, warningCheck, log, stop);

    log.info("started; schedule file " + schedule.file.path());
    if (printRequests) {
        log.info("LULLMARK_POWER=print: power requests are written here, not made");
    }
    loop.start();
    // The stop event stands first because the wait reports the lowest signalled index: when both
    // are set, the stop wins over a change of the clock.
    const HANDLE events[] = {stopEvent, clockSetEvent};
    for (;;) {
        // Wakes for a stop, for a change of the clock, or when the armed time has run out. The
        // wait is read afresh on each pass, so it follows what the loop last armed.
        const DWORD woke = WaitForMultipleObjects(2, events, FALSE, alarm.milliseconds());
        // A failed wait ends the service too; going on would repeat the failure without ever
        // sleeping.
        if (woke == WAIT_OBJECT_0 || woke == WAIT_FAILED) {
            break;
        }
        if (woke == WAIT_OBJECT_0 + 1) {
            log.info("the clock was set: serving the minute it shows now");
        }
        // Reached both on a timeout and after a change of the clock, since either way the present
        // minute has to be looked at.
        loop.onAlarm();
    }
    log.info("stopped");
    // The sink refers to the local log, so it must be taken away before this function returns.
    setDiagnosticSink(nullptr);
}

void WINAPI serviceMain(DWORD, LPWSTR*) {
    // Without this handle no state can be reported, not even a failure, so there is nothing left
    // but to return.
    statusHandle = RegisterServiceCtrlHandlerExW(ServiceName, onControl, nullptr);
    if (statusHandle == nullptr) {
        return;
    }
    report(SERVICE_START_PENDING);
    // Both events are made before SERVICE_RUNNING is reported, because from then on onControl may
    // be called and sets them.
    stopEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    clockSetEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (stopEvent == nullptr || clockSetEvent == nullptr) {
        // The system's error code becomes the service's exit code, which the service manager can
        // show.
        report(SERVICE_STOPPED, GetLastError());
        return;
    }
    report(SERVICE_RUNNING);
    serveSchedule();
    // Must come last: once the service is reported as stopped its process may end, so the log has
    // to be finished by then.
    report(SERVICE_STOPPED);
}

// %ProgramData%\Lullmark, the system's, and its Schedule folder for every user.
ServiceOutcome prepareDataFolder() {
    Win32FolderCalls calls;
    Win32FileStore ownFiles;
    UsersImpersonation asUsers;
    GuardedFileStore files(ownFiles, asUsers);
    const std::string folder = machineFolder();
    // Without a name for the machine's folder nothing is created; install then stops as well and
    // passes this message on.
    if (folder.empty()) {
        return {false, "Windows does not name the ProgramData folder"};
    }
    return prepareMachineFolders(calls, files, folder, processUser());
}

// One request in this session, for the service. Its refusal goes to standard error and to the
// service's log, where the service's own line about it points; exit code 1 then.
int actHere(const std::vector<std::wstring>& arguments) {
    const std::string word(arguments[1].begin(), arguments[1].end());
    const std::optional<PowerAction> action = actionNamed(word);
    // The caller lets through two or three arguments only. "act LogOff" has two and does not
    // force; "act LogOff --force" has three, and any other third word is refused below.
    const bool force = arguments.size() == 3;
    if (!action || (force && arguments[2] != L"--force")) {
        std::cerr << "lullmark-service: act takes Reboot, LogOff, ShutDown or LockWorkStation, "
                     "then --force or nothing\n";
        return 2;
    }
    LogFile logFile(logPath(), LogLimitBytes);
    std::ostream logStream(&logFile);
    ServiceLog log(logStream, false);
    // executePowerAction's outcome is read from the diagnostics: any line that arrives during the
    // request marks it as refused and makes the exit code 1.
    bool refused = false;
    setDiagnosticSink([&](std::string_view line) {
        refused = true;
        std::cerr << "lullmark-service: " << line << "\n";
        log.error(line);
    });
    // Here a printed request goes to standard output, whereas the service itself prints into its
    // log.
    const std::unique_ptr<PowerSystem> power =
        printsRequests() ? std::make_unique<PrintingPowerSystem>(std::cout)
                         : makeNativePowerSystem();
    executePowerAction(*power, *action, force);
    // The sink refers to locals of this function and must not outlive them.
    setDiagnosticSink(nullptr);
    return refused ? EXIT_FAILURE : EXIT_SUCCESS;
}

// The warning the service gave, shown in this session with the user's own "Warn Before Acting",
// until its minute has passed. "Not this time" goes into the record of warnings beside the
// schedule, with this user's rights: it can only pass entries over, never make a request.
int warnHere() {
    // The setting is read in the user's own session. With warnings turned off there is nothing to
    // show, which counts as success.
    Win32SettingsStore settings;
    if (!readYesNo(settings, setting::WarnBeforeActing)) {
        return EXIT_SUCCESS;
    }
    Win32FileStore files;
    WarnedRecord record(files, scheduleFolder(files, applicationFolder()));
    // Reads what the service has written to the record; the coming warning is looked for in that.
    record.reload();
    Win32Clock clock;
    // One reading of the clock serves both the search for the warning and the time it is shown, so
    // the two cannot disagree when a minute turns in between.
    const LocalTime now = clock.now();
    const std::optional<Warning> warning = record.comingWarning(now);
    if (!warning) {
        return EXIT_SUCCESS;
    }
    Win32Warnings warnings;
    warnings.setOwner(nullptr, GetModuleHandleW(nullptr));
    // Closing the last warning posts the quit message, which ends the loop below and with it this
    // run.
    warnings.onLastClosed([] { PostQuitMessage(0); });
    // Until its minute has passed, as the window's warnings.
    const auto shownFor =
        std::chrono::seconds(60 * (wallMinute(warning->minute) + 1 - wallMinute(now)) - now.second);
    // The time runs to the end of the warned minute: at 22:30:40, a warning for 22:31 is shown for
    // 60 * (1 + 1) - 40 = 80 seconds, until 22:32:00.
    warnings.warn(warningText(*warning), shownFor, [&] {
        // A returned text means that the answer was not saved. The entries then still stand, so
        // the user is told that they will be carried out.
        if (const auto failure = declineWarning(*warning, clock, record, warnings)) {
            warnings.tell("Your answer could not be noted, as " + record.path() +
                          " cannot be written (" + *failure + "). Lullmark will act at " +
                          dialTime(warning->minute) + " as scheduled.");
        }
    });
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Gives the active warning window its dialog keys, such as Tab and Enter; a message
        // handled this way must not be dispatched again.
        if (!IsDialogMessageW(GetActiveWindow(), &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return EXIT_SUCCESS;
}

// The outcome's line on standard output, or on standard error with exit code 1.
int tell(const ServiceOutcome& outcome) {
    (outcome.done ? std::cout : std::cerr) << "lullmark-service: " << outcome.message << "\n";
    return outcome.done ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    // A DLL planted beside the program or in the current folder is never loaded.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    const std::vector<std::wstring> arguments(argv + 1, argv + argc);
    // The service manager starts the program without arguments. This branch returns in every case,
    // so arguments[0] exists in all the checks below.
    if (arguments.empty()) {
        // A writable array, because the service table takes a pointer to non-const characters.
        wchar_t name[] = L"Lullmark";
        const SERVICE_TABLE_ENTRYW services[] = {{name, serviceMain}, {nullptr, nullptr}};
        // Blocks until the service has stopped. Started by hand from a console it fails at once,
        // and the message below explains why.
        if (StartServiceCtrlDispatcherW(services)) {
            return EXIT_SUCCESS;
        }
        std::cerr << "lullmark-service: this program runs as the Windows service \"Lullmark\", "
                     "started by the service manager.\nTry 'lullmark-service --help'.\n";
        return 2;
    }
    if (arguments == std::vector<std::wstring>{L"--help"}) {
        std::cout << Help;
        return EXIT_SUCCESS;
    }
    if (arguments == std::vector<std::wstring>{L"--version"}) {
        std::cout << "lullmark-service 2.1\n";
        return EXIT_SUCCESS;
    }
    if (arguments[0] == L"install" &&
        (arguments.size() == 1 || (arguments.size() == 2 && arguments[1] == L"--on-demand"))) {
        // The condition above has already checked the second word, so the count alone tells the
        // two kinds of start apart.
        const StartType start = arguments.size() == 2 ? StartType::OnDemand : StartType::Automatic;
        // The service writes its log and takes the lock in the machine's folder from its start.
        const ServiceOutcome folders = prepareDataFolder();
        // The service is installed only if its folders are ready; otherwise their failure is what
        // gets told.
        return tell(folders.done ? installService(programPath(), start) : folders);
    }
    if (arguments == std::vector<std::wstring>{L"remove"}) {
        return tell(removeService());
    }
    // actHere reads the second argument, and the third if there is one, without checking that they
    // exist, so the count has to be checked here.
    if (arguments[0] == L"act" && (arguments.size() == 2 || arguments.size() == 3)) {
        return actHere(arguments);
    }
    if (arguments == std::vector<std::wstring>{L"warn"}) {
        return warnHere();
    }
    if (arguments == std::vector<std::wstring>{L"data-folder"}) {
        const ServiceOutcome outcome = prepareDataFolder();
        // The installer that runs it shows no program's output: an administrator finds the
        // reason for a failed installation in the event log.
        if (!outcome.done) {
            EventLog().report(LogPriority::Error, "data-folder: " + outcome.message);
        }
        return tell(outcome);
    }
    // Also reached by a known command with the wrong number of words, such as "act" alone or
    // "remove" with something after it.
    std::cerr << "lullmark-service: unknown arguments\nTry 'lullmark-service --help'.\n";
    return 2;
}
