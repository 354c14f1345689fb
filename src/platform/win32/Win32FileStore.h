#pragma once

#include "platform/FileStore.h"

namespace lullmark {

// Files through Win32, paths in the ANSI code page. A replace writes a temporary file beside
// the target and moves it over the target, so that readers see the old file or the new one.
// Where the installer marks an installed copy: the folder it installed to.
inline constexpr const char* InstallKey = "Software\\Lullmark";
inline constexpr const char* InstallFolderValue = "InstallFolder";

class Win32FileStore : public FileStore {
public:
    bool readPieces(const std::string& path,
                    const std::function<void(std::string_view)>& take) override;
    std::optional<std::string> replace(const std::string& path, const std::string& bytes) override;
    bool canWriteFolder(const std::string& folder) override;
    // The installer names the folder it installed to in the machine's registry.
    bool installedCopy(const std::string& applicationFolder) override;
    // %ProgramData%\Lullmark: one schedule for the machine, which the service reads as well.
    std::string userDataFolder() override;
};

} // namespace lullmark
