#include "app/RealServices.h"
#include "companion/WindowLock.h"
#include "platform/ChosenPowerSystem.h"
#include "platform/DataLocation.h"
#include "platform/Diagnostics.h"
#include "platform/qt/QtFileStore.h"
#include "platform/qt/QtMessageBoxes.h"
#include "platform/qt/QtSingleWindow.h"
#include "platform/qt/QtText.h"
#include "shell/SecondStart.h"

#include <QApplication>
#include <QDir>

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

    // A start while a window runs for the same schedule does what its command line asks, then
    // brings that window forward instead of opening a second one over the schedule. The locks
    // lie beside the schedule, whose folder is otherwise made at the first save.
    const std::string applicationFolder = lullmark::fromQt(QApplication::applicationDirPath());
    lullmark::QtFileStore files;
    const std::string scheduleFolder = lullmark::scheduleFolder(files, applicationFolder);
    QDir().mkpath(QString::fromStdString(scheduleFolder));
    lullmark::QtSingleWindow oneWindow(scheduleFolder);
    if (!oneWindow.isFirst()) {
        const auto power = lullmark::choosePowerSystem();
        lullmark::QtMessageBoxes boxes;
        lullmark::carryOutCommandLine(arguments, *power, boxes);
        std::string where;
        if (!oneWindow.askToShow(where)) {
            return EXIT_FAILURE;
        }
        lullmark::writeToTerminal("Lullmark already runs for this user and its window was brought "
                                  "forward" +
                                  (where.empty() ? std::string() : " on " + where) + ".\r\n");
        return EXIT_SUCCESS;
    }

    // Tells a running companion service to leave the schedule to this window.
    const lullmark::WindowLock windowLock(lullmark::windowLockPath(scheduleFolder));
    lullmark::RealServices services;
    lullmark::Form1 form(services.forForm(applicationFolder, arguments));
    services.boxes().setParent(&form);
    form.Form_Load();
    if (!form.isHiddenToTray()) {
        form.show();
    }
    oneWindow.onShowRequest([&form] { form.bringBack(); });
    return QApplication::exec();
}
