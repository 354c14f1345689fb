#pragma once

#include "companion/ServiceLog.h"

#include <windows.h>

#include <string>

namespace lullmark {

// The service's lines in the Application event log, as the source "Lullmark", each with its kind
// (error, warning, information). Where the system keeps no event log, they go only to the file.
class EventLog {
public:
    EventLog();
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    void report(LogPriority priority, const std::string& line);

private:
    HANDLE source_;
};

// Names `program`, which holds the message table, as the source's messages, so that the event
// log shows each line as it is; false when the system refused.
bool registerEventSource(const std::wstring& program);
// Removes that again; nothing to remove counts as done.
void unregisterEventSource();

} // namespace lullmark
