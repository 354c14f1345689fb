#pragma once

#include <string_view>

namespace lullmark {

struct SettingKey {
    std::string_view section;
    std::string_view key;
    std::string_view fallback;
};

// Every value the program keeps in the settings store.
namespace setting {
inline constexpr SettingKey RunMinimized{"Runit", "RunMinimized", "False"};
inline constexpr SettingKey ShowRebootSchedule{"Runit", "ShowRebootScheduleM", "True"};
inline constexpr SettingKey ShowRebootNow{"Runit", "ShowShowRebootNowM", "True"};
inline constexpr SettingKey ForceBox{"options", "c2", "0"};
// A warning before a scheduled reboot, log-off or shut-down, and how many minutes ahead (1 to 60).
inline constexpr SettingKey WarnBeforeActing{"Runit", "WarnBeforeActing", "True"};
inline constexpr SettingKey WarnMinutes{"options", "WarnMinutes", "1"};
inline constexpr SettingKey Service{"Options", "Service", "0"};
inline constexpr SettingKey ProgramFolder{"Location", "Path", ""};
// Keyed by a run-once entry's text; only ever deleted.
inline constexpr std::string_view ItemsSection = "items";
} // namespace setting

} // namespace lullmark
