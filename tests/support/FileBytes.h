#pragma once

#include <QFile>
#include <QString>

#include <string>

namespace lullmark::testing {

// A file's bytes, or "<missing>" when it cannot be read.
inline std::string fileBytes(const QString& path) {
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll().toStdString() : "<missing>";
}

inline bool writeFileBytes(const QString& path, const std::string& bytes) {
    QFile out(path);
    return out.open(QIODevice::WriteOnly) &&
           out.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
               static_cast<qint64>(bytes.size());
}

} // namespace lullmark::testing
