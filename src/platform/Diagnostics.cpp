#include "platform/Diagnostics.h"

#include <iostream>

namespace lullmark {
namespace {

std::string& diagnosticName() {
    static std::string name = "lullmark";
    return name;
}

} // namespace

void writeDiagnostic(std::string_view line) {
    std::cerr << diagnosticName() << ": " << line << std::endl;
}

void setDiagnosticName(std::string name) {
    diagnosticName() = std::move(name);
}

} // namespace lullmark
