/*
 * Turns a Windows error code into one line of text: the system's own message, stripped of its
 * ending, followed by the code's number.
 */
#include "platform/win32/WindowsError.h"

namespace lullmark {

std::string windowsErrorText(DWORD code) {
    char* message = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<char*>(&message), 0, nullptr);
    // A failed lookup leaves the pointer null and the length 0, so the text is empty and the
    // number alone is returned.
    std::string text(message ? message : "", length);
    LocalFree(message);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
        text.pop_back();
    }
    const std::string number = "(Windows error " + std::to_string(code) + ")";
    return text.empty() ? number : text + ' ' + number;
}

} // namespace lullmark
