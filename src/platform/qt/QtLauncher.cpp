#include "platform/qt/QtLauncher.h"

#include "platform/qt/QtText.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace lullmark {

bool QtLauncher::startProgram(const std::string& path) {
    return QProcess::startDetached(toQt(path), {});
}

bool QtLauncher::openUrl(const std::string& url) {
    return QDesktopServices::openUrl(QUrl(toQt(url), QUrl::StrictMode));
}

} // namespace lullmark
