#include "platform/win32/Win32Clock.h"

#include <windows.h>

namespace lullmark {
namespace {

// FILETIME counts 100 ns steps since 1601; the Unix epoch is this many steps later.
constexpr std::int64_t UnixEpochInFileTime = 116444736000000000;
constexpr std::int64_t FileTimeStepsPerSecond = 10000000;

} // namespace

LocalTime Win32Clock::now() {
    FILETIME utc{};
    GetSystemTimeAsFileTime(&utc);
    FILETIME local{};
    FileTimeToLocalFileTime(&utc, &local);
    SYSTEMTIME parts{};
    FileTimeToSystemTime(&local, &parts);

    LocalTime time;
    time.year = parts.wYear;
    time.month = parts.wMonth;
    time.day = parts.wDay;
    time.hour = parts.wHour;
    time.minute = parts.wMinute;
    time.second = parts.wSecond;
    time.weekday = parts.wDayOfWeek + 1; // Windows counts Sunday = 0
    const auto steps = static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(utc.dwHighDateTime) << 32) | utc.dwLowDateTime);
    time.epochSeconds = (steps - UnixEpochInFileTime) / FileTimeStepsPerSecond;
    return time;
}

} // namespace lullmark
