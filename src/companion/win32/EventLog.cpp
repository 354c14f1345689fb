/*
 * Writes lines to the Windows event log and manages the registry key that tells how to display
 * them. The constructor opens the source, report sends each line as the single insertion string of
 * one message, and the destructor closes the source. Registration stands apart from this and needs
 * write access below HKEY_LOCAL_MACHINE.
 */
#include "companion/win32/EventLog.h"

namespace lullmark {
namespace {

constexpr const wchar_t* SourceName = L"Lullmark";
constexpr const wchar_t* SourceKey =
    L"SYSTEM\\CurrentControlSet\\Services\\EventLog\\Application\\Lullmark";
// The one message of the program's message table: the line itself.
constexpr DWORD LineMessage = 1;

WORD eventType(LogPriority priority) {
    switch (priority) {
    case LogPriority::Error:
        return EVENTLOG_ERROR_TYPE;
    case LogPriority::Warning:
        return EVENTLOG_WARNING_TYPE;
    case LogPriority::Info:
        break;
    }
    return EVENTLOG_INFORMATION_TYPE;
}

} // namespace

EventLog::EventLog()
    : source_(RegisterEventSourceW(nullptr, SourceName)) {}

EventLog::~EventLog() {
    if (source_ != nullptr) {
        DeregisterEventSource(source_);
    }
}

void EventLog::report(LogPriority priority, const std::string& line) {
    // When the source could not be opened, reports are dropped silently.
    if (source_ == nullptr) {
        return;
    }
    const char* strings[] = {line.c_str()};
    ReportEventA(source_, eventType(priority), 0, LineMessage, nullptr, 1, 0, strings, nullptr);
}

bool registerEventSource(const std::wstring& program) {
    HKEY key = nullptr;
    // Opens the key if it already exists, so registering again overwrites its values.
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, SourceKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const DWORD types = EVENTLOG_ERROR_TYPE | EVENTLOG_WARNING_TYPE | EVENTLOG_INFORMATION_TYPE;
    // The size counts bytes and includes the terminating null: a path of 10 characters gives (10 +
    // 1) * 2 = 22. The second value is written only if the first was.
    const bool written =
        RegSetValueExW(key, L"EventMessageFile", 0, REG_EXPAND_SZ,
                       reinterpret_cast<const BYTE*>(program.c_str()),
                       static_cast<DWORD>((program.size() + 1) * sizeof(wchar_t))) ==
            ERROR_SUCCESS &&
        RegSetValueExW(key, L"TypesSupported", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&types),
                       sizeof(types)) == ERROR_SUCCESS;
    RegCloseKey(key);
    return written;
}

void unregisterEventSource() {
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, SourceKey);
}

} // namespace lullmark
