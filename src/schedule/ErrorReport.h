#pragma once

#include "platform/Launcher.h"
#include "platform/MessageBoxes.h"

#include <string>

namespace lullmark {

struct Failure {
    int number = 0;
    std::string description;
};

// Shows the failure and offers to mail it to the makers.
class ErrorReport {
public:
    ErrorReport(MessageBoxes& boxes, Launcher& launcher);
    void ReportError(int location, const Failure& failure);

private:
    MessageBoxes& boxes_;
    Launcher& launcher_;
};

std::string errorReportPrompt(int location, const Failure& failure);
// The mail link, with its subject and body percent-encoded.
std::string errorReportMailLink(int location, const Failure& failure);
// Every byte but the unreserved ones of RFC 3986 as %XX.
std::string percentEncode(std::string_view text);

} // namespace lullmark
