#pragma once

#include "companion/win32/ActingAsUsers.h"
#include "platform/FileStore.h"

#include <string>

namespace lullmark {

// The files of a program that runs with more rights than its users, where users may change
// things: every read, write, rename and delete happens with the lesser rights of `as`, so that a
// link or a name planted there reaches nothing a user could not reach. When the lesser rights
// cannot be had, nothing is touched and the reason is told once as a diagnostic.
class GuardedFileStore : public FileStore {
public:
    GuardedFileStore(FileStore& files, Impersonation& as);

    bool readPieces(const std::string& path,
                    const std::function<void(std::string_view)>& take) override;
    std::optional<std::uint64_t> sizeOf(const std::string& path) override;
    bool missing(const std::string& path) override;
    // The lock is opened with the lesser rights; holding it needs none.
    std::unique_ptr<WritersTurn> takeWritersTurn(const std::string& path,
                                                 std::string& why) override;
    std::optional<std::string> replace(const std::string& path, const std::string& bytes) override;
    bool canWriteFolder(const std::string& folder) override;
    bool installedCopy(const std::string& applicationFolder) override;
    std::string userDataFolder() override;

private:
    // Runs `work` with the lesser rights, or gives `refused` with the reason when they cannot be
    // had.
    template <typename Result, typename Work> Result guarded(Work work, Result refused);

    FileStore& files_;
    Impersonation& as_;
    std::string lastFailure_;
};

} // namespace lullmark
