#include "platform/win32/Win32FileStore.h"

#include "platform/win32/WindowsError.h"

#include <windows.h>

#include <aclapi.h>
#include <shlobj.h>

#include <algorithm>
#include <array>

namespace lullmark {
namespace {

// Closes the file on every way out.
class FileHandle {
public:
    explicit FileHandle(HANDLE handle)
        : handle_(handle) {}
    ~FileHandle() { close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    HANDLE get() const { return handle_; }
    bool isOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
    bool close() {
        const bool closed = !isOpen() || CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE handle_;
};

std::string lastErrorText() {
    return windowsErrorText(GetLastError());
}

std::string folderOf(const std::string& path) {
    const auto separator = path.find_last_of("\\/");
    return separator == std::string::npos ? "." : path.substr(0, separator);
}

bool isFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool isReadOnlyFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

std::optional<std::string> writeThrough(const std::string& path, const std::string& bytes) {
    FileHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr));
    if (!file.isOpen()) {
        return lastErrorText();
    }
    for (std::size_t done = 0; done < bytes.size();) {
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
        DWORD written = 0;
        if (!WriteFile(file.get(), bytes.data() + done, chunk, &written, nullptr) || written == 0) {
            return lastErrorText();
        }
        done += written;
    }
    if (!FlushFileBuffers(file.get()) || !file.close()) {
        return lastErrorText();
    }
    return std::nullopt;
}

// A fresh, empty file in the folder, made for this call alone; empty when none can be made.
std::string newFileIn(const std::string& folder) {
    char name[MAX_PATH] = {};
    return GetTempFileNameA(folder.c_str(), "lmk", 0, name) != 0 ? std::string(name)
                                                                 : std::string();
}

} // namespace

bool grantUsersModify(const std::string& folder) {
    SID_IDENTIFIER_AUTHORITY ntAuthority = SECURITY_NT_AUTHORITY;
    PSID users = nullptr;
    if (!AllocateAndInitializeSid(&ntAuthority, 2, SECURITY_BUILTIN_DOMAIN_RID,
                                  DOMAIN_ALIAS_RID_USERS, 0, 0, 0, 0, 0, 0, &users)) {
        return false;
    }
    EXPLICIT_ACCESSA modify{};
    modify.grfAccessPermissions =
        FILE_GENERIC_READ | FILE_GENERIC_WRITE | FILE_GENERIC_EXECUTE | DELETE;
    modify.grfAccessMode = GRANT_ACCESS;
    modify.grfInheritance = SUB_CONTAINERS_AND_OBJECTS_INHERIT;
    modify.Trustee.TrusteeForm = TRUSTEE_IS_SID;
    modify.Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
    modify.Trustee.ptstrName = static_cast<LPSTR>(users);

    PACL current = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    PACL granted = nullptr;
    bool done = false;
    if (GetNamedSecurityInfoA(folder.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                              nullptr, &current, nullptr, &descriptor) == ERROR_SUCCESS &&
        SetEntriesInAclA(1, &modify, current, &granted) == ERROR_SUCCESS) {
        done = SetNamedSecurityInfoA(const_cast<char*>(folder.c_str()), SE_FILE_OBJECT,
                                     DACL_SECURITY_INFORMATION, nullptr, nullptr, granted,
                                     nullptr) == ERROR_SUCCESS;
    }
    LocalFree(granted);
    LocalFree(descriptor);
    FreeSid(users);
    return done;
}

bool Win32FileStore::makeFolders(const std::string& folder) {
    if (isFolder(folder)) {
        return true;
    }
    for (auto separator = folder.find_first_of("\\/"); separator != std::string::npos;
         separator = folder.find_first_of("\\/", separator + 1)) {
        CreateDirectoryA(folder.substr(0, separator).c_str(), nullptr);
    }
    if (CreateDirectoryA(folder.c_str(), nullptr) && folder == userDataFolder()) {
        grantUsersModify(folder);
    }
    return isFolder(folder);
}

std::optional<std::uint64_t> Win32FileStore::sizeOf(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA file{};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &file) ||
        (file.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return std::nullopt;
    }
    return (static_cast<std::uint64_t>(file.nFileSizeHigh) << 32) | file.nFileSizeLow;
}

bool Win32FileStore::readPieces(const std::string& path,
                                const std::function<void(std::string_view)>& take) {
    // Others may go on reading, writing or replacing the file meanwhile.
    FileHandle file(CreateFileA(path.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.isOpen()) {
        return false;
    }
    std::array<char, ReadPieceSize> piece;
    DWORD read = 0;
    while (ReadFile(file.get(), piece.data(), static_cast<DWORD>(piece.size()), &read, nullptr)) {
        if (read == 0) {
            return true;
        }
        take(std::string_view(piece.data(), read));
    }
    return false;
}

std::optional<std::string> Win32FileStore::replace(const std::string& path,
                                                   const std::string& bytes) {
    const std::string folder = folderOf(path);
    if (!makeFolders(folder)) {
        return "cannot create the folder " + folder;
    }
    // Windows refuses to move a file over a read-only one; Wine does not, so ask first.
    if (isReadOnlyFile(path)) {
        return "the file is read-only";
    }
    const std::string temporary = newFileIn(folder);
    if (temporary.empty()) {
        return lastErrorText();
    }
    auto failure = writeThrough(temporary, bytes);
    if (!failure && !MoveFileExA(temporary.c_str(), path.c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        failure = lastErrorText();
    }
    if (failure) {
        DeleteFileA(temporary.c_str());
    }
    return failure;
}

bool Win32FileStore::canWriteFolder(const std::string& folder) {
    // Trying is the one answer that holds for every kind of right Windows knows.
    const std::string probe = newFileIn(folder);
    return !probe.empty() && DeleteFileA(probe.c_str());
}

bool Win32FileStore::installedCopy(const std::string& applicationFolder) {
    char installed[MAX_PATH] = {};
    DWORD size = sizeof installed;
    if (RegGetValueA(HKEY_LOCAL_MACHINE, InstallKey, InstallFolderValue, RRF_RT_REG_SZ, nullptr,
                     installed, &size) != ERROR_SUCCESS) {
        return false;
    }
    std::string folder = installed;
    while (!folder.empty() && folder.back() == '\\') {
        folder.pop_back();
    }
    return CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, folder.c_str(), -1,
                          applicationFolder.c_str(), -1) == CSTR_EQUAL;
}

std::string Win32FileStore::userDataFolder() {
    char programData[MAX_PATH] = {};
    if (SHGetFolderPathA(nullptr, CSIDL_COMMON_APPDATA, nullptr, SHGFP_TYPE_CURRENT, programData) !=
        S_OK) {
        return {};
    }
    return std::string(programData) + "\\Lullmark";
}

} // namespace lullmark
