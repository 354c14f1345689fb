/*
 * Carries out folder and file work through Win32 and hands failures back as error codes or empty
 * optionals. A caller opens a path once and passes that handle to the questions and changes that
 * follow, so they concern one object even if its name is given to another meanwhile. The caller
 * owns the handle and ends it with close. Rights arrive as SDDL text and become a security
 * descriptor for the length of one call.
 */
#include "companion/win32/FolderCalls.h"

#include <aclapi.h>
#include <sddl.h>

#include <memory>

namespace lullmark {
namespace {

struct LocalFreeing {
    // The SDDL conversion and GetSecurityInfo both allocate with LocalAlloc, so their results must
    // go back through LocalFree, not delete.
    void operator()(void* memory) const { LocalFree(memory); }
};

std::unique_ptr<void, LocalFreeing> descriptorOf(const std::string& rights) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorA(rights.c_str(), SDDL_REVISION_1,
                                                              &descriptor, nullptr)) {
        // The thread's last error stays as the conversion set it, and createFolder and setRights
        // return it when they get null.
        return nullptr;
    }
    return std::unique_ptr<void, LocalFreeing>(descriptor);
}

} // namespace

DWORD Win32FolderCalls::createFolder(const std::string& path, const std::string& rights) {
    const auto descriptor = descriptorOf(rights);
    if (!descriptor) {
        return GetLastError();
    }
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor.get(), FALSE};
    return CreateDirectoryA(path.c_str(), &attributes) ? 0 : GetLastError();
}

HANDLE Win32FolderCalls::open(const std::string& path, DWORD access, DWORD& error) {
    // Backup semantics are needed to open a folder at all. The reparse flag opens a link itself
    // rather than its target, so factsOf then sees the link's own attributes.
    const HANDLE file = CreateFileA(
        path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    error = file == INVALID_HANDLE_VALUE ? GetLastError() : 0;
    return file;
}

std::optional<OpenFileFacts> Win32FolderCalls::factsOf(HANDLE file) {
    FILE_ATTRIBUTE_TAG_INFO tag{};
    FILE_STANDARD_INFO standard{};
    if (!GetFileInformationByHandleEx(file, FileAttributeTagInfo, &tag, sizeof tag) ||
        !GetFileInformationByHandleEx(file, FileStandardInfo, &standard, sizeof standard)) {
        return std::nullopt;
    }
    return OpenFileFacts{tag.FileAttributes, standard.NumberOfLinks, GetFileType(file),
                         static_cast<std::uint64_t>(standard.EndOfFile.QuadPart)};
}

std::optional<std::string> Win32FolderCalls::ownerOf(HANDLE file) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                        nullptr, &descriptor) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    // `owner` points into this descriptor, so it must stay alive until the SID has been turned
    // into text.
    const std::unique_ptr<void, LocalFreeing> held(descriptor);
    char* text = nullptr;
    if (!ConvertSidToStringSidA(owner, &text)) {
        return std::nullopt;
    }
    std::string sid(text);
    LocalFree(text);
    return sid;
}

DWORD Win32FolderCalls::setRights(HANDLE file, const std::string& rights) {
    const auto descriptor = descriptorOf(rights);
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    PACL list = nullptr;
    if (!descriptor || !GetSecurityDescriptorDacl(descriptor.get(), &present, &list, &defaulted)) {
        return GetLastError();
    }
    // `list` points into `descriptor`, which lives until this returns. The handle needs WRITE_DAC
    // access.
    return SetSecurityInfo(file, SE_FILE_OBJECT,
                           DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr,
                           nullptr, list, nullptr);
}

DWORD Win32FolderCalls::deleteOnClose(HANDLE file) {
    // Works only on a handle opened with DELETE access.
    FILE_DISPOSITION_INFO disposition{TRUE};
    return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition)
               ? 0
               : GetLastError();
}

DWORD Win32FolderCalls::createFile(const std::string& path) {
    // CREATE_NEW fails with ERROR_FILE_EXISTS when the name is taken, so a file already there is
    // neither opened nor emptied.
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return GetLastError();
    }
    CloseHandle(file);
    return 0;
}

void Win32FolderCalls::close(HANDLE file) {
    CloseHandle(file);
}

} // namespace lullmark
