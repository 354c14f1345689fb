#include "companion/win32/LogFile.h"

#include <windows.h>

#include <cstdio>

namespace lullmark {
namespace {

std::string timeStamp() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04u-%02u-%02u %02u:%02u:%02u ", now.wYear, now.wMonth,
                  now.wDay, now.wHour, now.wMinute, now.wSecond);
    return stamp;
}

} // namespace

LogFile::LogFile(std::string path, std::uint64_t limitBytes)
    : path_(std::move(path))
    , limit_(limitBytes) {}

LogFile::int_type LogFile::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        return traits_type::not_eof(c);
    }
    line_.push_back(traits_type::to_char_type(c));
    if (line_.back() == '\n') {
        writeLine();
    }
    return c;
}

void LogFile::writeLine() {
    line_.pop_back();
    std::string bytes = timeStamp();
    bytes.append(line_).append("\r\n");
    line_.clear();
    // Rotated only once past the limit, before the next line: a line longer than the limit
    // lands whole in a file of its own history, and the file before it stays in ".old".
    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    if (GetFileAttributesExA(path_.c_str(), GetFileExInfoStandard, &attributes) &&
        ((static_cast<std::uint64_t>(attributes.nFileSizeHigh) << 32) | attributes.nFileSizeLow) >=
            limit_) {
        MoveFileExA(path_.c_str(), (path_ + ".old").c_str(), MOVEFILE_REPLACE_EXISTING);
    }
    const HANDLE file = CreateFileA(path_.c_str(), FILE_APPEND_DATA,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return;
    }
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

} // namespace lullmark
