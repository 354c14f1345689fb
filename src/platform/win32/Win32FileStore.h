#pragma once

#include "platform/FileStore.h"

namespace lullmark {

// Where the installer marks an installed copy: the folder it installed to.
inline constexpr const char* InstallKey = "Software\\Lullmark";
inline constexpr const char* InstallFolderValue = "InstallFolder";

// Lets the built-in Users group (by its SID, as the name differs by language) change the folder
// and all that comes to lie in it; false when the system refused.
bool grantUsersModify(const std::string& folder);

// Files through Win32, paths in the ANSI code page. A replace writes a temporary file beside
// the target and moves it over the target, so that readers see the old file or the new one.
class Win32FileStore : public FileStore {
public:
    // Creates the folder and every missing folder above it. The machine's data folder, when this
    // creates it, is opened to every user: what one saves, the others and the service can change.
    bool makeFolders(const std::string& folder);
    bool readPieces(const std::string& path,
                    const std::function<void(std::string_view)>& take) override;
    std::optional<std::uint64_t> sizeOf(const std::string& path) override;
    std::optional<std::string> replace(const std::string& path, const std::string& bytes) override;
    bool canWriteFolder(const std::string& folder) override;
    // The installer names the folder it installed to in the machine's registry.
    bool installedCopy(const std::string& applicationFolder) override;
    // %ProgramData%\Lullmark: one schedule for the machine, which the service reads as well.
    std::string userDataFolder() override;
};

} // namespace lullmark
