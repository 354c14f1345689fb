#include "platform/qt/QtFileStore.h"

#include "platform/qt/QtText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

#include <unistd.h>

namespace lullmark {

std::optional<std::string> QtFileStore::readAll(const std::string& path) {
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    // Straight into the string: a large schedule is not copied twice.
    std::string bytes(static_cast<std::size_t>(std::max<qint64>(file.size(), 0)), '\0');
    const qint64 read = file.read(bytes.data(), static_cast<qint64>(bytes.size()));
    if (read < 0) {
        return std::nullopt;
    }
    bytes.resize(static_cast<std::size_t>(read));
    const QByteArray grown = file.readAll(); // whatever was added since the size was taken
    if (file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    bytes.append(grown.constData(), static_cast<std::size_t>(grown.size()));
    return bytes;
}

std::optional<std::string> QtFileStore::replace(const std::string& path, const std::string& bytes) {
    const QString target = QString::fromLocal8Bit(path);
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder)) {
        return "cannot create the folder " + fromQt(folder);
    }
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        return fromQt(file.errorString());
    }
    const auto written = file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    if (written != static_cast<qint64>(bytes.size())) {
        const std::string reason = fromQt(file.errorString());
        file.cancelWriting();
        return reason;
    }
    if (!file.commit()) {
        return fromQt(file.errorString());
    }
    return std::nullopt;
}

bool QtFileStore::canWriteFolder(const std::string& folder) {
    // The effective user's own test, so that a folder of root's reads as closed to a user.
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

std::string QtFileStore::userDataFolder() {
    return fromQt(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                  QStringLiteral("/Lullmark"));
}

} // namespace lullmark
