#pragma once

#include "platform/FileStore.h"

namespace lullmark {

class QtFileStore : public FileStore {
public:
    // Reads regular files only, as readRegularFile does.
    bool readPieces(const std::string& path,
                    const std::function<void(std::string_view)>& take) override;
    std::optional<std::uint64_t> sizeOf(const std::string& path) override;
    bool missing(const std::string& path) override;
    // Creates a missing folder, then takes the lock as takeWritersLock does.
    std::unique_ptr<WritersTurn> takeWritersTurn(const std::string& path,
                                                 std::string& why) override;
    // Creates a missing folder, then replaces the file as replaceFile does.
    std::optional<std::string> replace(const std::string& path, const std::string& bytes) override;
    bool canWriteFolder(const std::string& folder) override;
    // The package puts the file "lullmark-installed" beside the program.
    bool installedCopy(const std::string& applicationFolder) override;
    // $XDG_DATA_HOME/Lullmark, by default ~/.local/share/Lullmark.
    std::string userDataFolder() override;
};

} // namespace lullmark
