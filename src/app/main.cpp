#include "app/RealServices.h"
#include "companion/WindowLock.h"
#include "platform/qt/QtText.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Lullmark"));
    QApplication::setApplicationName(QStringLiteral("Lullmark 2.1"));
    // The window may live in the notification area alone.
    QApplication::setQuitOnLastWindowClosed(false);

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();

    // Tells a running companion service to leave the schedule to this window.
    const lullmark::WindowLock windowLock(lullmark::windowLockPath());
    lullmark::RealServices services;
    lullmark::Form1 form(services.forForm(lullmark::fromQt(QApplication::applicationDirPath()),
                                          lullmark::fromQt(arguments.join(QLatin1Char(' ')))));
    services.boxes().setParent(&form);
    form.Form_Load();
    if (!form.isHiddenToTray()) {
        form.show();
    }
    return QApplication::exec();
}
