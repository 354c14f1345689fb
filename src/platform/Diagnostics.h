#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace lullmark {

// Writes a line about a problem that no message box shows (a refused power request, a schedule
// that could not be saved) to standard error under the program's name, or to where the program
// sent such lines instead.
void writeDiagnostic(std::string_view line);
// A program with a log of its own takes the lines there.
void setDiagnosticSink(std::function<void(std::string_view)> sink);

// Writes text meant for a person (lines end in CR LF) to standard error when that is a terminal,
// so that someone who started the program from one reads it where they typed.
void writeToTerminal(std::string_view text);

} // namespace lullmark
