/*
 * Answers questions about files through Qt and POSIX calls, and hands reading, locking and
 * replacing to the POSIX helpers. Nothing is remembered between calls. A save takes the writers'
 * turn first and keeps it while replace() runs; replace() neither takes the lock nor checks for
 * it.
 */
#include "platform/qt/QtFileStore.h"

#include "platform/posix/ReadRegularFile.h"
#include "platform/posix/ReplaceFile.h"
#include "platform/posix/WritersLock.h"
#include "platform/qt/QtText.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace lullmark {

std::optional<std::uint64_t> QtFileStore::sizeOf(const std::string& path) {
    const QFileInfo file(QString::fromLocal8Bit(path));
    if (!file.isFile() || !file.isReadable()) {
        return std::nullopt;
    }
    // The size holds for this moment only: readPieces opens the file anew and may deliver more or
    // fewer bytes.
    return static_cast<std::uint64_t>(file.size());
}

bool QtFileStore::readPieces(const std::string& path,
                             const std::function<void(std::string_view)>& take) {
    return readRegularFile(path, take);
}

bool QtFileStore::missing(const std::string& path) {
    struct stat status {};
    // lstat does not follow a link, so a link that leads nowhere is not missing. Nor is a path
    // that fails for another reason, such as EACCES: only a name known to be absent counts.
    return ::lstat(path.c_str(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

namespace {

// Why the file's folder cannot be made, or nothing.
std::optional<std::string> makeFolderOf(const std::string& path) {
    const QString folder = QFileInfo(QString::fromLocal8Bit(path)).absolutePath();
    if (!QDir().mkpath(folder)) {
        return "cannot create the folder " + fromQt(folder);
    }
    return std::nullopt;
}

} // namespace

std::unique_ptr<WritersTurn> QtFileStore::takeWritersTurn(const std::string& path,
                                                          std::string& why) {
    // The folder must come first, since the lock file lies in it: without one, takeWritersLock
    // would grant a turn that holds no lock.
    if (const auto failure = makeFolderOf(path)) {
        why = *failure;
        return nullptr;
    }
    return takeWritersLock(path, why);
}

std::optional<std::string> QtFileStore::replace(const std::string& path, const std::string& bytes) {
    if (auto failure = makeFolderOf(path)) {
        return failure;
    }
    return replaceFile(path, bytes);
}

bool QtFileStore::canWriteFolder(const std::string& folder) {
    // The effective user's own test, so that a folder of root's reads as closed to a user.
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool QtFileStore::installedCopy(const std::string& applicationFolder) {
    return QFileInfo::exists(QString::fromLocal8Bit(applicationFolder) +
                             QStringLiteral("/lullmark-installed"));
}

std::string QtFileStore::userDataFolder() {
    return fromQt(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                  QStringLiteral("/Lullmark"));
}

} // namespace lullmark
