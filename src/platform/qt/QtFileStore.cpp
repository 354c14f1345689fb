#include "platform/qt/QtFileStore.h"

#include "platform/qt/QtText.h"

#include <QFile>
#include <QSaveFile>

namespace lullmark {

std::optional<std::string> QtFileStore::readAll(const std::string& path) {
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    return bytes.toStdString();
}

std::optional<std::string> QtFileStore::replace(const std::string& path, const std::string& bytes) {
    QSaveFile file(QString::fromLocal8Bit(path));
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

} // namespace lullmark
