/*
 * Reads, replaces and locks files through Win32, and finds the folders they live in. Reads go
 * through openForReading, which remembers refusals in refused_ so that each is reported once. A
 * save is two separate calls: takeWritersTurn gives the lock to hold, and replace writes a
 * temporary file and moves it over the target without taking that lock itself. Both first make
 * sure of the target's folder through makeFolders, which stops at the machine's folder.
 */
#include "platform/win32/Win32FileStore.h"

#include "platform/Diagnostics.h"
#include "platform/win32/RegularFile.h"
#include "platform/win32/WindowsError.h"

#include <windows.h>

#include <shlobj.h>

#include <algorithm>
#include <array>

namespace lullmark {
namespace {

// Reads the calling thread's last error, so it has to run before any other Win32 call that could
// overwrite it.
std::string lastErrorText() {
    return windowsErrorText(GetLastError());
}

// Either slash ends the folder: "data\list.txt" gives "data", and a bare "list.txt" gives "." for
// the current folder.
std::string folderOf(const std::string& path) {
    const auto separator = path.find_last_of("\\/");
    return separator == std::string::npos ? "." : path.substr(0, separator);
}

bool isFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// True for the folder itself and everything below it, compared as Windows compares names.
bool isWithin(const std::string& path, const std::string& folder) {
    // The character after the prefix must be a backslash, so "C:\Data\Lullmark2" is not within
    // "C:\Data\Lullmark". An empty folder, as machineFolder gives on failure, contains nothing.
    if (folder.empty() || path.size() < folder.size() ||
        (path.size() > folder.size() && path[folder.size()] != '\\')) {
        return false;
    }
    return CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, path.c_str(),
                          static_cast<int>(folder.size()), folder.c_str(),
                          static_cast<int>(folder.size())) == CSTR_EQUAL;
}

// A file that does not exist has no attributes and counts as writable, so replace can create new
// files.
bool isReadOnlyFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

// Returns nothing on success, otherwise the error text. That text is built before the handle's
// destructor runs, so closing the file cannot change the error it reports.
std::optional<std::string> writeThrough(const std::string& path, const std::string& bytes) {
    FileHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr));
    if (!file.isOpen()) {
        return lastErrorText();
    }
    for (std::size_t done = 0; done < bytes.size();) {
        // At most 1 MiB goes out per call, which also keeps the length within a DWORD: 2.5 MiB
        // takes writes of 1, 1 and 0.5 MiB when each is complete. A short write just moves the
        // start of the next one.
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
        DWORD written = 0;
        // A write that succeeds with zero bytes counts as a failure, since the loop would
        // otherwise never advance.
        if (!WriteFile(file.get(), bytes.data() + done, chunk, &written, nullptr) || written == 0) {
            return lastErrorText();
        }
        done += written;
    }
    // The flush and the close are checked too, because replace moves this file over the target
    // only when nothing has failed.
    if (!FlushFileBuffers(file.get()) || !file.close()) {
        return lastErrorText();
    }
    return std::nullopt;
}

// A save takes milliseconds: a writer that keeps the turn longer than this is stuck, and the
// user is told rather than kept waiting.
constexpr DWORD LongestWaitMs = 3000;
constexpr DWORD RetryMs = 20;

// Owns the lock file's handle for as long as the caller keeps the turn. The handle may also be one
// that did not open, and then the turn holds no lock.
class HeldLock : public WritersTurn {
public:
    explicit HeldLock(HANDLE file)
        : file_(file) {}
    const FileHandle& file() const { return file_; }

private:
    FileHandle file_; // closing it gives the lock back
};

// Why the folder cannot be had for a file, or nothing.
std::optional<std::string> whyNoFolder(Win32FileStore& files, const std::string& folder) {
    if (files.makeFolders(folder)) {
        return std::nullopt;
    }
    // Within the machine's folder makeFolders creates nothing, so the message points to the
    // installer instead of a failed creation.
    return isWithin(folder, machineFolder())
               ? "the folder " + folder + " is not there; Lullmark's installer makes it"
               : "cannot create the folder " + folder;
}

// A fresh, empty file in the folder, made for this call alone; empty when none can be made.
std::string newFileIn(const std::string& folder) {
    char name[MAX_PATH] = {};
    // With zero as its number, GetTempFileNameA picks a free name and creates the file, which
    // reserves the name. The caller must move or delete the file.
    return GetTempFileNameA(folder.c_str(), "lmk", 0, name) != 0 ? std::string(name)
                                                                 : std::string();
}

} // namespace

bool Win32FileStore::makeFolders(const std::string& folder) {
    if (isFolder(folder)) {
        return true;
    }
    // The machine's folders are the installer's to make, with their rights: a folder a user made
    // there would be theirs, and the installer refuses to trust it.
    if (isWithin(folder, machineFolder())) {
        return false;
    }
    // Creates the parents from the top down: "C:\A\B" tries "C:", then "C:\A", and the full path
    // after the loop. Failures are ignored because existing folders fail as well; the final
    // isFolder decides.
    for (auto separator = folder.find_first_of("\\/"); separator != std::string::npos;
         separator = folder.find_first_of("\\/", separator + 1)) {
        CreateDirectoryA(folder.substr(0, separator).c_str(), nullptr);
    }
    CreateDirectoryA(folder.c_str(), nullptr);
    return isFolder(folder);
}

// The caller owns the returned handle, which may not be open. A successful read forgets the path's
// refusal, so a later one is reported again, as is a refusal with a different text.
HANDLE Win32FileStore::openForReading(const std::string& path) {
    std::string refusal;
    const HANDLE file = openRegularFile(path, refusal);
    if (refusal.empty()) {
        refused_.erase(path);
    } else if (refused_[path] != refusal) {
        // Said once, not at every read, while the file stays as it is.
        writeDiagnostic(path + " is not read: " + refusal);
        refused_[path] = refusal;
    }
    return file;
}

std::optional<std::uint64_t> Win32FileStore::sizeOf(const std::string& path) {
    FileHandle file(openForReading(path));
    LARGE_INTEGER size{};
    if (!file.isOpen() || !GetFileSizeEx(file.get(), &size)) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(size.QuadPart);
}

// The view passed to take points into a buffer that the next read overwrites, so take must copy
// what it keeps. On false, take may already have received the first part of the file.
bool Win32FileStore::readPieces(const std::string& path,
                                const std::function<void(std::string_view)>& take) {
    FileHandle file(openForReading(path));
    if (!file.isOpen()) {
        return false;
    }
    std::array<char, ReadPieceSize> piece;
    DWORD read = 0;
    while (ReadFile(file.get(), piece.data(), static_cast<DWORD>(piece.size()), &read, nullptr)) {
        // A successful read of zero bytes is the end of the file; a failed read leaves the loop
        // and returns false.
        if (read == 0) {
            return true;
        }
        take(std::string_view(piece.data(), read));
    }
    return false;
}

bool Win32FileStore::missing(const std::string& path) {
    if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
        return false;
    }
    // Only these two errors prove absence. Others, such as denied access, return false, so a file
    // that cannot be examined is not mistaken for a missing one.
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// A null result means no turn, with the reason in why. Otherwise the caller keeps the result until
// its save is done, since destroying it releases the lock.
std::unique_ptr<WritersTurn> Win32FileStore::takeWritersTurn(const std::string& path,
                                                             std::string& why) {
    const std::string folder = folderOf(path);
    if (const auto failure = whyNoFolder(*this, folder)) {
        why = *failure;
        return nullptr;
    }
    std::string refusal;
    auto turn = std::make_unique<HeldLock>(openRegularFile(
        folder + "\\lullmark-writers.lock", refusal, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS));
    if (!turn->file().isOpen()) {
        return turn;
    }
    // Counts only the time slept: tries come at 0, 20, 40 and so on up to 3000 ms, so there are at
    // most 151 tries with 150 sleeps between them.
    for (DWORD waited = 0;; waited += RetryMs) {
        OVERLAPPED start{};
        // Locks the first byte without blocking. Windows allows a lock beyond the end of a file,
        // so the lock file may stay empty.
        if (LockFileEx(turn->file().get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0,
                       1, 0, &start)) {
            return turn;
        }
        // A lock violation means another holder and is worth a retry; any other error would not
        // pass by waiting.
        if (GetLastError() != ERROR_LOCK_VIOLATION) {
            why = "cannot lock the writers' lock: " + lastErrorText();
            return nullptr;
        }
        if (waited >= LongestWaitMs) {
            why = "another Lullmark program has been saving it for seconds; try again";
            return nullptr;
        }
        Sleep(RetryMs);
    }
}

std::optional<std::string> Win32FileStore::replace(const std::string& path,
                                                   const std::string& bytes) {
    const std::string folder = folderOf(path);
    if (const auto failure = whyNoFolder(*this, folder)) {
        return failure;
    }
    // Windows refuses to move a file over a read-only one; Wine does not, so ask first.
    if (isReadOnlyFile(path)) {
        return "the file is read-only";
    }
    // The temporary file is in the target's own folder, so the move stays on one volume and is a
    // rename, not a copy.
    const std::string temporary = newFileIn(folder);
    if (temporary.empty()) {
        return lastErrorText();
    }
    auto failure = writeThrough(temporary, bytes);
    if (!failure && !MoveFileExA(temporary.c_str(), path.c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        failure = lastErrorText();
    }
    // The error text is already stored, so deleting the temporary file cannot overwrite it. After
    // a successful move there is nothing left to delete.
    if (failure) {
        DeleteFileA(temporary.c_str());
    }
    return failure;
}

bool Win32FileStore::canWriteFolder(const std::string& folder) {
    // Trying is the one answer that holds for every kind of right Windows knows.
    const std::string probe = newFileIn(folder);
    // The probe must also be deletable, so a folder that takes new files but refuses to delete
    // them counts as not writable.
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
    // Trailing backslashes would defeat the comparison: "C:\Apps\Lullmark\" becomes
    // "C:\Apps\Lullmark". applicationFolder is compared as it is given.
    while (!folder.empty() && folder.back() == '\\') {
        folder.pop_back();
    }
    return CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, folder.c_str(), -1,
                          applicationFolder.c_str(), -1) == CSTR_EQUAL;
}

std::string Win32FileStore::userDataFolder() {
    const std::string machine = machineFolder();
    // An unknown machine folder stays empty; appending to it would give "\Schedule" at the root of
    // the current drive.
    return machine.empty() ? machine : machine + "\\Schedule";
}

std::string machineFolder() {
    char programData[MAX_PATH] = {};
    if (SHGetFolderPathA(nullptr, CSIDL_COMMON_APPDATA, nullptr, SHGFP_TYPE_CURRENT, programData) !=
        S_OK) {
        return {};
    }
    return std::string(programData) + "\\Lullmark";
}

} // namespace lullmark
