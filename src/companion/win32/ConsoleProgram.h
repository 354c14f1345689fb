#pragma once

#include "companion/win32/ConsoleSessionCalls.h"
#include "platform/win32/Win32PowerCalls.h"

#include <string>
#include <utility>

namespace lullmark {

// What became of a start of the service's program in the console user's session.
struct ConsoleStart {
    enum class Result { Started, NobodyThere, Failed };
    Result result;
    std::string why; // for NobodyThere and Failed
    DWORD sessionId = 0;
    HANDLE process = nullptr; // once started, the caller's to close
};

// The service's own program run in the session of the user at the console, with that user's
// rights and on their desktop: for what only their session can do, such as logging them off,
// locking their screen or warning them.
class ConsoleProgram {
public:
    ConsoleProgram(Win32PowerCalls& calls, ConsoleSessionCalls& session, std::wstring program)
        : calls_(calls)
        , session_(session)
        , program_(std::move(program)) {}

    const std::wstring& program() const { return program_; }
    ConsoleStart start(std::wstring commandLine);

private:
    ConsoleStart startAs(std::wstring& commandLine, DWORD sessionId, HANDLE token);

    Win32PowerCalls& calls_;
    ConsoleSessionCalls& session_;
    std::wstring program_;
};

// The command line by which the program warns of the coming minute's entries in the session it
// runs in.
std::wstring warnCommandLine(const std::wstring& program);

} // namespace lullmark
