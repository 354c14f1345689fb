#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace lullmark {

enum class PowerAction { Reboot, LogOff, ShutDown, LockWorkStation };

namespace exitflag {
inline constexpr std::uint32_t LogOff = 0;
inline constexpr std::uint32_t ShutDown = 1;
inline constexpr std::uint32_t Reboot = 2;
inline constexpr std::uint32_t Force = 4;
} // namespace exitflag

// The exit request's flags for the three actions that end the log-on; none for a lock.
std::optional<std::uint32_t> exitFlags(PowerAction action, bool force);
// The action and force an exit request's flags stand for.
PowerAction actionOfExitFlags(std::uint32_t flags);
bool isForced(std::uint32_t flags);

// The word that names the action in schedule entries ("Reboot", "LogOff", ...).
std::string_view actionWord(PowerAction action);
// The action a word names, if any.
std::optional<PowerAction> actionNamed(std::string_view word);

} // namespace lullmark
