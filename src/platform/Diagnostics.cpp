/*
 * Sends problem lines to one process-wide sink, or to standard error while none is set, and text
 * for a person to a terminal only.
 */
#include "platform/Diagnostics.h"

#include "platform/AsciiText.h"

#include <cstdio>
#include <iostream>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace lullmark {
namespace {

// A local static is built on first use, so a diagnostic written during another file's static
// initialization still finds it.
std::function<void(std::string_view)>& diagnosticSink() {
    static std::function<void(std::string_view)> sink;
    return sink;
}

bool standardErrorIsTerminal() {
#ifdef _WIN32
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(STDERR_FILENO) == 1;
#endif
}

} // namespace

void writeDiagnostic(std::string_view line) {
    if (diagnosticSink()) {
        diagnosticSink()(line);
        return;
    }
    std::cerr << "lullmark: " << line << std::endl;
}

void writeToTerminal(std::string_view text) {
    if (standardErrorIsTerminal()) {
        std::cerr << replaceAll(text, "\r\n", "\n") << std::flush;
    }
}

// An empty function brings the lines back to standard error.
void setDiagnosticSink(std::function<void(std::string_view)> sink) {
    diagnosticSink() = std::move(sink);
}

} // namespace lullmark
