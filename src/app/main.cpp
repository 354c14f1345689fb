#include "app/RealServices.h"
#include "companion/WindowLock.h"
#include "platform/ChosenPowerSystem.h"
#include "platform/qt/QtMessageBoxes.h"
#include "platform/qt/QtSingleWindow.h"
#include "platform/qt/QtText.h"
#include "shell/SecondStart.h"

#include <QApplication>
#include <QStandardPaths>

#include <cstdlib>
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

    // A start while a window runs does what its command line asks, then brings that window
    // forward instead of opening a second one over the same schedule.
    lullmark::QtSingleWindow oneWindow(
        QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
    if (!oneWindow.isFirst()) {
        const auto power = lullmark::choosePowerSystem();
        lullmark::QtMessageBoxes boxes;
        lullmark::carryOutCommandLine(arguments, *power, boxes);
        return oneWindow.askToShow() ? EXIT_SUCCESS : EXIT_FAILURE;
    }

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
    oneWindow.onShowRequest([&form] { form.bringBack(); });
    return QApplication::exec();
}
