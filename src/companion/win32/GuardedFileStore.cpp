/*
 * Wraps another file store so that its file operations run between begin and end of an
 * impersonation. Each guarded method passes its work and a refusal value to one helper, which
 * gives back the refusal without calling the inner store when begin fails. The two lookups at the
 * end go straight through.
 */
#include "companion/win32/GuardedFileStore.h"

#include "platform/Diagnostics.h"

namespace lullmark {

GuardedFileStore::GuardedFileStore(FileStore& files, Impersonation& as)
    : files_(files)
    , as_(as) {}

template <typename Result, typename Work>
Result GuardedFileStore::guarded(Work work, Result refused) {
    if (const auto failure = as_.begin()) {
        // A repeated reason is told once; a success clears it. Failing twice, succeeding and
        // failing again for the same reason writes two diagnostics.
        if (*failure != lastFailure_) {
            writeDiagnostic("files are left untouched: " + *failure);
            lastFailure_ = *failure;
        }
        return refused;
    }
    lastFailure_.clear();
    // Calls end on a return and on an exception alike, after `work` has made its result. A failed
    // begin is not followed by end.
    struct Reverting {
        Impersonation& as;
        ~Reverting() { as.end(); }
    } reverting{as_};
    return work();
}

bool GuardedFileStore::readPieces(const std::string& path,
                                  const std::function<void(std::string_view)>& take) {
    // `take` also runs with the lesser rights, as it is called from inside the work.
    return guarded([&] { return files_.readPieces(path, take); }, false);
}

std::optional<std::uint64_t> GuardedFileStore::sizeOf(const std::string& path) {
    return guarded([&] { return files_.sizeOf(path); }, std::optional<std::uint64_t>());
}

bool GuardedFileStore::missing(const std::string& path) {
    // A refusal answers false, so a file that could not be looked for is not reported as missing.
    return guarded([&] { return files_.missing(path); }, false);
}

std::unique_ptr<WritersTurn> GuardedFileStore::takeWritersTurn(const std::string& path,
                                                               std::string& why) {
    auto turn =
        guarded([&] { return files_.takeWritersTurn(path, why); }, std::unique_ptr<WritersTurn>());
    // On a refusal the inner store never ran and `why` may still be empty; a reason it did give is
    // kept.
    if (!turn && why.empty()) {
        why = "cannot take on a user's rights to save it";
    }
    return turn;
}

std::optional<std::string> GuardedFileStore::replace(const std::string& path,
                                                     const std::string& bytes) {
    return guarded([&] { return files_.replace(path, bytes); },
                   std::optional<std::string>("cannot take on a user's rights to write it"));
}

bool GuardedFileStore::canWriteFolder(const std::string& folder) {
    return guarded([&] { return files_.canWriteFolder(folder); }, false);
}

// Neither reads a file a user may change: the machine's registry and a known folder.
bool GuardedFileStore::installedCopy(const std::string& applicationFolder) {
    return files_.installedCopy(applicationFolder);
}

std::string GuardedFileStore::userDataFolder() {
    return files_.userDataFolder();
}

} // namespace lullmark
