#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

namespace lullmark {

// The largest schedule or record either program reads; anything bigger was not written by Lullmark.
inline constexpr std::uint64_t LargestReadFileBytes = 64ull * 1024 * 1024;

// What Windows says of an open file, for the check below.
struct OpenFileFacts {
    DWORD attributes;
    DWORD links;
    DWORD type; // GetFileType's answer
    std::uint64_t size;
};

// Why the file may not be read as a schedule or a record: a link of any kind, a folder, a device
// or pipe, or a size no schedule has; nothing when it is a plain file of its own.
std::optional<std::string> whyNotRegular(const OpenFileFacts& facts);

// An open file, closed on every way out.
class FileHandle {
public:
    explicit FileHandle(HANDLE handle)
        : handle_(handle) {}
    ~FileHandle() { close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    HANDLE get() const { return handle_; }
    bool isOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE release() {
        const HANDLE open = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return open;
    }
    bool close() {
        const bool closed = !isOpen() || CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE handle_;
};

// Opens the file for reading (or as asked) without following a link at its name, and keeps it
// open only when it passes the check above; otherwise the handle is closed and `refusal` says why
// (empty when the file is missing or Windows refused to open it, as GetLastError then tells).
HANDLE openRegularFile(const std::string& path, std::string& refusal, DWORD access = GENERIC_READ,
                       DWORD disposition = OPEN_EXISTING);

} // namespace lullmark
