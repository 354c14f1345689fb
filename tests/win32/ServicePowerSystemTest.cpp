/*
 * Runs the service's power requests and its warning against recording fakes, then compares the
 * ordered list of Windows calls and the text on stderr with what is expected.
 * RecordingSessionCalls writes into the list of the RecordingCalls it is given, so the order
 * across both is checked as one. The expected lists are built in layers: startAtConsole starts the
 * program, actAtConsole adds the wait, and shutdownWith covers a machine-wide request. One table
 * holds requests that succeed and another requests where a step fails; single tests cover the
 * second try at the console and the warning.
 */
#include "companion/win32/ServicePowerSystem.h"
#include "platform/win32/WindowsError.h"
#include "power/ExecutePowerAction.h"
#include "win32/RecordingPowerCalls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace lullmark {
namespace {

// The spaces in this path matter: the expected command line carries it in quotes, while the
// application name is passed without them.
const std::wstring Program = L"C:\\Program Files\\Lullmark\\lullmark-service.exe";
// Just a recognisable address that the fakes hand out and compare; nothing here reads through it.
// The cast to INT_PTR first makes the integer as wide as a pointer.
void* const Environment = reinterpret_cast<void*>(static_cast<INT_PTR>(0xE0));

// Cuts each wide character to one char, which keeps ASCII text as it is and would garble other
// text. The text must not be null and must end in a zero.
std::string narrow(const wchar_t* text) {
    std::string narrowed;
    for (; *text != L'\0'; ++text) {
        narrowed.push_back(static_cast<char>(*text));
    }
    return narrowed;
}

// Records the service's calls into the same list as the calls of its own process, answering as
// a machine with a user logged on at console session 1 unless told otherwise.
class RecordingSessionCalls : public ConsoleSessionCalls {
public:
    explicit RecordingSessionCalls(RecordingCalls& process)
        : process_(process) {}

    DWORD initiateShutdownW(wchar_t* machineName, wchar_t* message, DWORD gracePeriod,
                            DWORD shutdownFlags, DWORD reason) override {
        // A null pointer is recorded as null, a given one only as the word name or message, so
        // "null null" in an expected line means this machine and no message.
        process_.record(std::string("InitiateShutdownW ") + (machineName ? "name" : "null") +
                        (message ? " message" : " null") + " grace " + std::to_string(gracePeriod) +
                        " flags " + std::to_string(shutdownFlags) + " reason " +
                        std::to_string(reason));
        return shutdownAnswer;
    }
    DWORD wtsGetActiveConsoleSessionId() override {
        process_.record("WTSGetActiveConsoleSessionId");
        return consoleSession;
    }
    BOOL wtsQueryUserToken(ULONG sessionId, HANDLE* token) override {
        // The token is handed out whatever the answer, so a caller has to go by the return value.
        // This record names the session and not the token, so a refused token is never mentioned
        // in the list.
        process_.record("WTSQueryUserToken " + std::to_string(sessionId));
        *token = fakehandle::UserToken;
        return userLoggedOn;
    }
    BOOL createEnvironmentBlock(void** environment, HANDLE token, BOOL inherit) override {
        process_.record("CreateEnvironmentBlock " + handleName(token) + " inherit " +
                        std::to_string(inherit));
        *environment = Environment;
        return TRUE;
    }
    BOOL destroyEnvironmentBlock(void* environment) override {
        // Tells the block handed out above from other pointers, so freeing the wrong one shows as
        // a mismatch in the list.
        process_.record(environment == Environment ? "DestroyEnvironmentBlock environment"
                                                   : "DestroyEnvironmentBlock other");
        return TRUE;
    }
    BOOL createProcessAsUserW(HANDLE token, const wchar_t* applicationName, wchar_t* commandLine,
                              DWORD creationFlags, void* environment, STARTUPINFOW* startup,
                              PROCESS_INFORMATION* process) override {
        // One entry holds the token, path, command line, flags, environment, desktop and structure
        // size, so one string comparison checks them together. The path, command line and desktop
        // are read as strings and must not be null.
        process_.record("CreateProcessAsUserW " + handleName(token) + " " +
                        narrow(applicationName) + " [" + narrow(commandLine) + "] flags " +
                        std::to_string(creationFlags) +
                        (environment == Environment ? " environment" : " other") + " desktop " +
                        narrow(startup->lpDesktop) + " size " + std::to_string(startup->cb));
        // Both handles are filled in even when startsChild is FALSE; the failure table expects
        // that neither is closed then.
        process->hProcess = fakehandle::Child;
        process->hThread = fakehandle::ChildThread;
        return startsChild;
    }
    DWORD waitForSingleObject(HANDLE handle, DWORD milliseconds) override {
        process_.record("WaitForSingleObject " + handleName(handle) + " " +
                        std::to_string(milliseconds));
        // Answers as if the child had already ended, so no test really waits.
        return WAIT_OBJECT_0;
    }
    BOOL getExitCodeProcess(HANDLE process, DWORD* exitCode) override {
        process_.record("GetExitCodeProcess " + handleName(process));
        *exitCode = childExitCode;
        return TRUE;
    }

    // InitiateShutdownW returns its error code directly, so this one field is both the answer and
    // the error. The BOOL answers below carry no error, so a test that sets one to FALSE sets
    // calls.refusal too.
    DWORD shutdownAnswer = ERROR_SUCCESS;
    DWORD consoleSession = 1;
    BOOL userLoggedOn = TRUE;
    BOOL startsChild = TRUE;
    DWORD childExitCode = 0;

private:
    // Held by reference, so the RecordingCalls must be declared before this object and outlive it.
    RecordingCalls& process_;
};

std::vector<std::string> plus(std::vector<std::string> calls,
                              const std::vector<std::string>& more) {
    // The first list comes in by value, so appending leaves a shared list such as
    // EnablesThePrivilege unchanged.
    calls.insert(calls.end(), more.begin(), more.end());
    return calls;
}

std::vector<std::string> shutdownWith(const std::string& flags) {
    // 2147745792 is 0x80040000: the planned flag 0x80000000 plus the major reason "application"
    // 0x00040000.
    return plus(EnablesThePrivilege,
                {"InitiateShutdownW null null grace 0 flags " + flags + " reason 2147745792"});
}

// The program started in the console user's session with those arguments, with the user's own
// environment, on their desktop.
std::vector<std::string> startAtConsole(const std::string& arguments) {
    // Seven calls whose order matters: the session gives the token, the token gives the
    // environment, and both go into the start before they are released. 134218752 is
    // CREATE_NO_WINDOW (134217728) plus CREATE_UNICODE_ENVIRONMENT (1024), the latter needed
    // because CreateEnvironmentBlock makes a Unicode block. The child's process handle is not
    // among those closed, as it is still needed by whoever asked for the start.
    return {
        "WTSGetActiveConsoleSessionId",
        "WTSQueryUserToken 1",
        "CreateEnvironmentBlock user-token inherit 0",
        "CreateProcessAsUserW user-token C:\\Program Files\\Lullmark\\lullmark-service.exe "
        "[\"C:\\Program Files\\Lullmark\\lullmark-service.exe\" " +
            arguments + "] flags 134218752 environment desktop winsta0\\default size " +
            std::to_string(sizeof(STARTUPINFOW)),
        "DestroyEnvironmentBlock environment",
        "CloseHandle child-thread",
        "CloseHandle user-token",
    };
}

// A request made there, and waited for.
std::vector<std::string> actAtConsole(const std::string& arguments) {
    // Three more calls make ten: a wait of at most ten seconds, the exit code, and only then the
    // close, since the code is read through that handle.
    return plus(
        startAtConsole("act " + arguments),
        {"WaitForSingleObject child 10000", "GetExitCodeProcess child", "CloseHandle child"});
}

struct RequestCase {
    const char* name;
    PowerAction action;
    bool force;
    // Compared whole and in order, so an extra, missing or swapped call fails the test.
    std::vector<std::string> calls;
};

class ServiceRequests : public ::testing::TestWithParam<RequestCase> {};

// The table also shows what force changes: a forced reboot has flags 4 + 1 + 2 = 7 and a forced
// log off passes --force, while a forced lock makes the same calls as an unforced one. A lock does
// not enable the privilege first.
TEST_P(ServiceRequests, MakeExactlyTheseCallsAndSayNothing) {
    RecordingCalls calls;
    RecordingSessionCalls session(calls);
    ServicePowerSystem power(calls, session, Program);
    ::testing::internal::CaptureStderr();
    executePowerAction(power, GetParam().action, GetParam().force);
    // Fetching the text also ends the capture, so it can be done only once for each capture.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(calls.calls, GetParam().calls);
}

// Reboot and shut down for the machine (restart 4, power off 8; forced: the others' sessions
// 1 and this one 2), log off and lock in the console user's session.
INSTANTIATE_TEST_SUITE_P(
    Table, ServiceRequests,
    ::testing::Values(RequestCase{"Reboot", PowerAction::Reboot, false, shutdownWith("4")},
                      RequestCase{"ForceReboot", PowerAction::Reboot, true, shutdownWith("7")},
                      RequestCase{"ShutDown", PowerAction::ShutDown, false, shutdownWith("8")},
                      RequestCase{"ForceShutDown", PowerAction::ShutDown, true, shutdownWith("11")},
                      RequestCase{"LogOff", PowerAction::LogOff, false,
                                  plus(EnablesThePrivilege, actAtConsole("LogOff"))},
                      RequestCase{"ForceLogOff", PowerAction::LogOff, true,
                                  plus(EnablesThePrivilege, actAtConsole("LogOff --force"))},
                      RequestCase{"Lock", PowerAction::LockWorkStation, false,
                                  actAtConsole("LockWorkStation")},
                      RequestCase{"ForceLock", PowerAction::LockWorkStation, true,
                                  actAtConsole("LockWorkStation")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ServicePowerSystemTest, AnUnforcedRebootThatOtherUsersBlockIsAskedOfTheConsoleUser) {
    RecordingCalls calls;
    RecordingSessionCalls session(calls);
    session.shutdownAnswer = 1190; // ERROR_SHUTDOWN_USERS_LOGGED_ON
    ServicePowerSystem power(calls, session, Program);
    ::testing::internal::CaptureStderr();
    executePowerAction(power, PowerAction::Reboot, false);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    // The machine-wide request comes first, and its refusal leads to a second try in the user's
    // session. As that one succeeds, the first refusal is not reported.
    EXPECT_EQ(calls.calls, plus(shutdownWith("4"), actAtConsole("Reboot")));
}

// A warning is started there and left to stand: the service goes on with its minute.
TEST(ServicePowerSystemTest, AWarningIsStartedInTheConsoleUsersSessionAndNotWaitedFor) {
    RecordingCalls calls;
    RecordingSessionCalls session(calls);
    ConsoleProgram console(calls, session, Program);
    const ConsoleStart run = console.start(warnCommandLine(Program));
    EXPECT_EQ(calls.calls, startAtConsole("warn"));
    EXPECT_EQ(run.result, ConsoleStart::Result::Started);
    EXPECT_EQ(run.sessionId, 1u);
    // The handle comes back open: the calls above close only the thread and the token, so closing
    // the process handle is left to the holder of this result.
    EXPECT_EQ(run.process, fakehandle::Child);
}

TEST(ServicePowerSystemTest, AWarningWithNobodyAtTheConsoleSaysWhy) {
    RecordingCalls calls;
    RecordingSessionCalls session(calls);
    session.userLoggedOn = FALSE;
    // The fake query only returns FALSE; this is the error whose text must follow the reason in
    // brackets.
    calls.refusal = ERROR_NO_TOKEN;
    ConsoleProgram console(calls, session, Program);
    const ConsoleStart run = console.start(warnCommandLine(Program));
    EXPECT_EQ(run.result, ConsoleStart::Result::NobodyThere);
    EXPECT_EQ(run.why,
              "no user is logged on at the console (" + windowsErrorText(ERROR_NO_TOKEN) + ")");
    // Just the session lookup and the token query: without a token there is nothing to start or
    // release.
    EXPECT_EQ(calls.calls.size(), 2u) << ::testing::PrintToString(calls.calls);
}

struct FailureCase {
    const char* name;
    PowerAction action;
    // Runs before the request is made. A plain function pointer is enough because the table's
    // lambdas capture nothing.
    void (*arrange)(RecordingCalls&, RecordingSessionCalls&);
    // Leaves out the calls that enable the privilege, which the test adds for actions other than a
    // lock.
    std::size_t callsMade; // how many of the request's calls happen
    const char* line;      // what the service's log is told, {error} for Windows' text
};

std::string expectedLine(const std::string& line, DWORD error) {
    // Replaces the first {error}, seven characters long, with the system's text for the code and
    // keeps what stands around it, such as the closing bracket in "({error})". A line without it
    // comes back unchanged.
    const auto at = line.find("{error}");
    return at == std::string::npos
               ? line
               : line.substr(0, at) + windowsErrorText(error) + line.substr(at + 7);
}

class ServiceRequestFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ServiceRequestFailures, AreToldInOneLineAndLeaveNothingOpen) {
    RecordingCalls calls;
    RecordingSessionCalls session(calls);
    GetParam().arrange(calls, session);
    ServicePowerSystem power(calls, session, Program);
    ::testing::internal::CaptureStderr();
    executePowerAction(power, GetParam().action, true);
    // A refused shutdown reports its error as its own answer, the other failures through refusal,
    // so refusal is used when it is set. Where the expected line has no {error} the value has no
    // effect.
    const DWORD error = calls.refusal != 0 ? calls.refusal : session.shutdownAnswer;
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              expectedLine(GetParam().line, error) + "\n");

    const std::size_t privilege =
        GetParam().action == PowerAction::LockWorkStation ? 0 : EnablesThePrivilege.size();
    ASSERT_EQ(calls.calls.size(), privilege + GetParam().callsMade)
        << ::testing::PrintToString(calls.calls);
    // A handle counts as opened once a record mentions it and as closed only when it is closed
    // exactly once, so a leak and a double close both fail. A search for "child" also finds
    // "child-thread", so closing the thread but not the process fails too.
    for (const char* handle : {"user-token", "child"}) {
        const bool opened =
            std::any_of(calls.calls.begin(), calls.calls.end(), [&](const std::string& call) {
                return call.find(handle) != std::string::npos;
            });
        const bool closed = std::count(calls.calls.begin(), calls.calls.end(),
                                       std::string("CloseHandle ") + handle) == 1;
        EXPECT_EQ(opened, closed) << handle;
    }
}

// The counts follow the steps reached: 1 is the session lookup, 2 adds the token query, 6 goes on
// to the failed start and then releases the environment and the token, and 10 is a whole request
// with its wait. For the shutdown, 1 is the refused call itself.
INSTANTIATE_TEST_SUITE_P(
    Table, ServiceRequestFailures,
    ::testing::Values(
        FailureCase{"NoSessionAtTheConsole", PowerAction::LockWorkStation,
                    [](RecordingCalls&, RecordingSessionCalls& session) {
                        // What WTSGetActiveConsoleSessionId returns when no session is attached to
                        // the console.
                        session.consoleSession = 0xFFFFFFFF;
                    },
                    1,
                    "lullmark: LockWorkStation request skipped: no session is attached to the "
                    "console"},
        FailureCase{"NobodyLoggedOn", PowerAction::LogOff,
                    [](RecordingCalls& calls, RecordingSessionCalls& session) {
                        session.userLoggedOn = FALSE;
                        calls.refusal = ERROR_NO_TOKEN;
                    },
                    2,
                    "lullmark: LogOff request skipped: no user is logged on at the console "
                    "({error})"},
        FailureCase{"ProgramNotStarted", PowerAction::LogOff,
                    [](RecordingCalls& calls, RecordingSessionCalls& session) {
                        session.startsChild = FALSE;
                        calls.refusal = ERROR_FILE_NOT_FOUND;
                    },
                    6, "lullmark: LogOff request refused: {error}"},
        FailureCase{
            "RefusedInTheSession", PowerAction::LockWorkStation,
            [](RecordingCalls&, RecordingSessionCalls& session) { session.childExitCode = 1; }, 10,
            "lullmark: LockWorkStation request refused in the console user's session 1 "
            "(see its line in this log)"},
        FailureCase{"ShutdownRefused", PowerAction::ShutDown,
                    [](RecordingCalls&, RecordingSessionCalls& session) {
                        session.shutdownAnswer = ERROR_ACCESS_DENIED;
                    },
                    1, "lullmark: ShutDown request refused: {error}"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace lullmark
