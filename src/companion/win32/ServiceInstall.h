#pragma once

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

// Installs the service "Lullmark" to run `program` as LocalSystem, or points an installed one at
// it, and starts it; done once it runs.
ServiceOutcome installService(const std::wstring& program, StartType start);
// Stops and deletes the service, whatever state it is in; done also when none is installed.
ServiceOutcome removeService();

} // namespace lullmark
