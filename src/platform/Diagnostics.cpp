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

std::string& diagnosticName() {
    static std::string name = "lullmark";
    return name;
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
    std::cerr << diagnosticName() << ": " << line << std::endl;
}

void writeToTerminal(std::string_view text) {
    if (standardErrorIsTerminal()) {
        std::cerr << replaceAll(text, "\r\n", "\n") << std::flush;
    }
}

void setDiagnosticName(std::string name) {
    diagnosticName() = std::move(name);
}

} // namespace lullmark
