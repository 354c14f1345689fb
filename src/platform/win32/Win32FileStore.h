#pragma once

#include "platform/FileStore.h"

#include <windows.h>

#include <map>
#include <string>

namespace lullmark {

// Where the installer marks an installed copy: the folder it installed to.
inline constexpr const char* InstallKey = "Software\\Lullmark";
inline constexpr const char* InstallFolderValue = "InstallFolder";

// %ProgramData%\Lullmark: the system's folder, which holds the service's log and the window lock.
// Only the system and administrators may change it.
std::string machineFolder();

// Files through Win32, paths in the ANSI code page. A replace writes a temporary file beside
// the target and moves it over the target, so that readers see the old file or the new one.
class Win32FileStore : public FileStore {
public:
    // Creates the folder and every missing folder above it, but never the machine's folders,
    // which only the installer makes.
    bool makeFolders(const std::string& folder);
    bool readPieces(const std::string& path,
                    const std::function<void(std::string_view)>& take) override;
    std::optional<std::uint64_t> sizeOf(const std::string& path) override;
    bool missing(const std::string& path) override;
    // A lock on "lullmark-writers.lock" beside the file, a plain file of its own; where none can
    // be opened the turn holds no lock, and a save that cannot be made fails on its own.
    std::unique_ptr<WritersTurn> takeWritersTurn(const std::string& path,
                                                 std::string& why) override;
    std::optional<std::string> replace(const std::string& path, const std::string& bytes) override;
    bool canWriteFolder(const std::string& folder) override;
    // The installer names the folder it installed to in the machine's registry.
    bool installedCopy(const std::string& applicationFolder) override;
    // %ProgramData%\Lullmark\Schedule: one schedule for the machine, which every user may change
    // and the service reads as well.
    std::string userDataFolder() override;

private:
    // The file opened for reading when it is a plain file of its own (see openRegularFile); a
    // refusal is told once as a diagnostic.
    HANDLE openForReading(const std::string& path);

    std::map<std::string, std::string> refused_;
};

} // namespace lullmark
