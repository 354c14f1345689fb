#include "app/RealServices.h"
#include "companion/WindowLock.h"
#include "platform/qt/QtText.h"

#include <QApplication>

#include <string>

namespace {

// The program's arguments as one text, taken before Qt could remove options it knows
// (such as -reverse or -style): the program reads all of them itself.
std::string argumentText(int argc, char* argv[]) {
    std::string text;
    for (int i = 1; i < argc; ++i) {
        text.append(i > 1 ? " " : "").append(argv[i]);
    }
    return text;
}

} // namespace

int main(int argc, char* argv[]) {
    const std::string arguments = argumentText(argc, argv);
    int qtArgc = 1; // Qt sees the program's name only
    QApplication app(qtArgc, argv);
    QApplication::setOrganizationName(QStringLiteral("Lullmark"));
    QApplication::setApplicationName(QStringLiteral("Lullmark 2.1"));
    // The window may live in the notification area alone.
    QApplication::setQuitOnLastWindowClosed(false);

    // Tells a running companion service to leave the schedule to this window.
    const lullmark::WindowLock windowLock(lullmark::windowLockPath());
    lullmark::RealServices services;
    lullmark::Form1 form(
        services.forForm(lullmark::fromQt(QApplication::applicationDirPath()), arguments));
    services.boxes().setParent(&form);
    form.Form_Load();
    if (!form.isHiddenToTray()) {
        form.show();
    }
    return QApplication::exec();
}
