#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

namespace lullmark {

// The Windows service's name in the service manager.
inline constexpr const wchar_t* ServiceName = L"Lullmark";

enum class StartType { Automatic, OnDemand };

// What the service manager's work came to, in one line for the person who asked.
struct ServiceOutcome {
    bool done;
    std::string message;
};

// Why `program` may not become the service: it must lie under Program Files, in a folder that
// only administrators can change; nothing when it may.
std::optional<std::string> whyNotAdministratorsOnly(const std::wstring& program);

// Gives the service a write-restricted SID through `change` (ChangeServiceConfig2W on it): it
// may then write only where its own SID, "NT SERVICE\Lullmark", is let in, whatever the system
// may. The reason when Windows refused.
std::optional<std::string>
restrictWrites(const std::function<bool(DWORD level, void* info)>& change);

// Installs the service "Lullmark" to run `program` as LocalSystem, or points an installed one at
// it, and starts it; done once it runs.
ServiceOutcome installService(const std::wstring& program, StartType start);
// Stops and deletes the service, whatever state it is in; done also when none is installed.
ServiceOutcome removeService();

} // namespace lullmark
