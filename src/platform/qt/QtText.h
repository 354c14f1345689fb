#pragma once

#include <QString>
#include <string>

namespace lullmark {

// Text in the program is bytes; only the screen decodes it.
inline QString toQt(const std::string& text) {
    return QString::fromLocal8Bit(text);
}
inline std::string fromQt(const QString& text) {
    return text.toLocal8Bit().toStdString();
}

} // namespace lullmark
