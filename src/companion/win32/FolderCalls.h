#pragma once

#include "platform/win32/RegularFile.h"

#include <windows.h>

#include <optional>
#include <string>

namespace lullmark {

// The Win32 calls by which the machine's folders are made and checked, each on a handle opened
// without following a link; tests put a recording stand-in in their place. Rights are written as
// security descriptor strings (SDDL).
class FolderCalls {
public:
    virtual ~FolderCalls() = default;
    // CreateDirectoryA with the rights as its security descriptor: 0, or Windows' error
    // (ERROR_ALREADY_EXISTS when something of that name is there).
    virtual DWORD createFolder(const std::string& path, const std::string& rights) = 0;
    // CreateFileA(path, access, every sharing, OPEN_EXISTING,
    // FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS): the handle, or
    // INVALID_HANDLE_VALUE with Windows' error in `error`.
    virtual HANDLE open(const std::string& path, DWORD access, DWORD& error) = 0;
    // What the handle's file is: its attributes, names, kind and size.
    virtual std::optional<OpenFileFacts> factsOf(HANDLE file) = 0;
    // GetSecurityInfo's owner, as a SID string.
    virtual std::optional<std::string> ownerOf(HANDLE file) = 0;
    // SetSecurityInfo with the rights' access list, protected from what lies above: 0 or the
    // error.
    virtual DWORD setRights(HANDLE file, const std::string& rights) = 0;
    // SetFileInformationByHandle(FileDispositionInfo): the name goes once the handle is closed.
    virtual DWORD deleteOnClose(HANDLE file) = 0;
    // CreateFileA(path, GENERIC_READ, every sharing, CREATE_NEW, FILE_ATTRIBUTE_NORMAL), closed
    // at once: 0 or the error.
    virtual DWORD createFile(const std::string& path) = 0;
    virtual void close(HANDLE file) = 0;
};

// The real calls.
class Win32FolderCalls : public FolderCalls {
public:
    DWORD createFolder(const std::string& path, const std::string& rights) override;
    HANDLE open(const std::string& path, DWORD access, DWORD& error) override;
    std::optional<OpenFileFacts> factsOf(HANDLE file) override;
    std::optional<std::string> ownerOf(HANDLE file) override;
    DWORD setRights(HANDLE file, const std::string& rights) override;
    DWORD deleteOnClose(HANDLE file) override;
    DWORD createFile(const std::string& path) override;
    void close(HANDLE file) override;
};

} // namespace lullmark
