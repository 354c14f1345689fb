#include "platform/qt/QtFileStore.h"

#include "platform/posix/ReplaceFile.h"
#include "platform/qt/QtText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <array>

#include <unistd.h>

namespace lullmark {

std::optional<std::uint64_t> QtFileStore::sizeOf(const std::string& path) {
    const QFileInfo file(QString::fromLocal8Bit(path));
    if (!file.isFile() || !file.isReadable()) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(file.size());
}

bool QtFileStore::readPieces(const std::string& path,
                             const std::function<void(std::string_view)>& take) {
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        return false;
    }
    std::array<char, ReadPieceSize> piece;
    for (;;) {
        const qint64 read = file.read(piece.data(), static_cast<qint64>(piece.size()));
        if (read < 0) {
            return false;
        }
        if (read == 0) {
            return true;
        }
        take(std::string_view(piece.data(), static_cast<std::size_t>(read)));
    }
}

std::optional<std::string> QtFileStore::replace(const std::string& path, const std::string& bytes) {
    const QString target = QString::fromLocal8Bit(path);
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder)) {
        return "cannot create the folder " + fromQt(folder);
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
