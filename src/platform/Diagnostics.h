#pragma once

#include <string>
#include <string_view>

namespace lullmark {

// Writes a line about a problem that no message box shows to standard error, under the name of
// the program that meets it, so that its log (the journal, for the service) tells whose it is.
void writeDiagnostic(std::string_view line);
// Writes text meant for a person (lines end in CR LF) to standard error when that is a terminal,
// so that someone who started the program from one reads it where they typed.
void writeToTerminal(std::string_view text);
// The name those lines carry: "lullmark" unless the program set its own at start.
void setDiagnosticName(std::string name);

} // namespace lullmark
