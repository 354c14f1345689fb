#pragma once

#include <memory>
#include <optional>
#include <string>

namespace lullmark {

// How a program that was waited for ended.
struct ProgramEnd {
    std::optional<int> exitCode; // nothing when it did not end by itself (killed, crashed)
    std::string lastErrorLine;   // its last line on standard error, where the platform has it
};

// A program started by the launcher, to be waited for.
class RunningProgram {
public:
    virtual ~RunningProgram() = default;
    // Nothing while it runs. Seen only where events are handled between the calls.
    virtual std::optional<ProgramEnd> end() = 0;
    // Ends it: nobody waits for it any more.
    virtual void stop() = 0;
};

// Starts other programs and documents without a shell in between.
class Launcher {
public:
    virtual ~Launcher() = default;
    // Starts the file as a program with no arguments, in a normal window that takes the focus
    // where the platform gives it one, and where the platform asks for an administrator's consent
    // to change the system (Windows), with it; nothing when it could not be started.
    virtual std::unique_ptr<RunningProgram> runProgram(const std::string& path) = 0;
    // Hands an address (web page, file, mailto link) to the desktop.
    virtual bool openUrl(const std::string& url) = 0;
};

} // namespace lullmark
