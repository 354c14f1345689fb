#include "platform/Diagnostics.h"

#include "platform/AsciiText.h"

#include <cstdio>
#include <string>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace lullmark {
namespace {

std::function<void(std::string_view)>& diagnosticSink() {
    static std::function<void(std::string_view)> sink;
    return sink;
}

// Through the C library rather than the C++ streams: a program that never names a standard
// stream does not set them up, which spares the window a third of a megabyte.
void writeToStandardError(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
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
    writeToStandardError("lullmark: " + std::string(line) + "\n");
}

void writeToTerminal(std::string_view text) {
    if (standardErrorIsTerminal()) {
        writeToStandardError(replaceAll(text, "\r\n", "\n"));
    }
}

void setDiagnosticSink(std::function<void(std::string_view)> sink) {
    diagnosticSink() = std::move(sink);
}

} // namespace lullmark
