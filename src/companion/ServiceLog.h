#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace lullmark {

// How much a log line matters, in the numbers syslog and the journal use.
enum class LogPriority { Error = 3, Warning = 4, Info = 6 };

// The service's log: one line a message. Under the journal each line starts with its priority as
// systemd reads it ("<3>") and the journal adds the program's name; elsewhere the name comes
// first, so that a terminal or a file shows where the line came from. Bytes that could cut or
// change a line (control bytes, as an entry may hold) or that are not valid UTF-8 are written as
// \xNN, as escapedBytes does.
class ServiceLog {
public:
    ServiceLog(std::ostream& out, bool toJournal);
    void write(LogPriority priority, std::string_view message);
    void info(std::string_view message) { write(LogPriority::Info, message); }
    void warning(std::string_view message) { write(LogPriority::Warning, message); }
    void error(std::string_view message) { write(LogPriority::Error, message); }
    // Each line is also handed to `echo`, as written, without the name in front.
    void alsoTo(std::function<void(LogPriority, const std::string&)> echo);

private:
    std::ostream& out_;
    bool toJournal_;
    std::function<void(LogPriority, const std::string&)> echo_;
};

} // namespace lullmark
