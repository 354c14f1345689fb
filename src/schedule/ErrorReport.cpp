/*
 * Tells the user of a failure and, on a Yes, has the launcher open a mail link that describes it.
 * The prompt and the mail both carry the location and the description, but the error number
 * appears only in the mail. The link's subject and body are percent-encoded, so the text of a
 * failure cannot disturb the link's structure.
 */
#include "schedule/ErrorReport.h"

#include "platform/Product.h"

namespace lullmark {

ErrorReport::ErrorReport(MessageBoxes& boxes, Launcher& launcher)
    : boxes_(boxes)
    , launcher_(launcher) {}

void ErrorReport::ReportError(int location, const Failure& failure) {
    // Any answer other than Yes ends the report without opening anything.
    if (boxes_.show(errorReportPrompt(location, failure), Buttons::YesNo, "") == Answer::Yes) {
        launcher_.openUrl(errorReportMailLink(location, failure));
    }
}

std::string errorReportPrompt(int location, const Failure& failure) {
    std::string prompt = failure.description;
    prompt.append("\r\n").append(std::to_string(location)).append("\r\n\r\n");
    prompt.append("If you continue to get this error then please email ")
        .append(product::ErrorReportEmail)
        .append(", Would you like to email ")
        .append(product::ErrorReportEmail)
        .append(" now?");
    return prompt;
}

std::string errorReportMailLink(int location, const Failure& failure) {
    // Number 9, location 12 and description "No file" give "Error Code: 9" and, on the next line,
    // " Error Description: 12 - No file".
    const std::string body = "Error Code: " + std::to_string(failure.number) + "\r\n" +
                             " Error Description: " + std::to_string(location) + " - " +
                             failure.description;
    std::string link = "mailto:";
    // Only the values are encoded. The ?, = and & between them must stay as they are to divide the
    // link, while an & inside the body would end it early if left unencoded.
    link.append(product::ErrorReportEmail)
        .append("?subject=")
        .append(percentEncode("Lullmark Error"))
        .append("&Body=")
        .append(percentEncode(body));
    return link;
}

std::string percentEncode(std::string_view text) {
    constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // Where char is signed, a byte above 0x7F would be negative without this cast, and its
        // shifted value would index outside Hex.
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                                byte == '_' || byte == '~';
        if (unreserved) {
            out.push_back(c);
        } else {
            out.push_back('%');
            // The high four bits come first: a space, 0x20, becomes %20 and a line feed, 0x0A,
            // becomes %0A.
            out.push_back(Hex[byte >> 4]);
            out.push_back(Hex[byte & 0x0F]);
        }
    }
    return out;
}

} // namespace lullmark
