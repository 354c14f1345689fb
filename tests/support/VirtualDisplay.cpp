/*
 * Starts an X server and answers questions about the windows and selections on it. The constructor
 * learns the display name from the server's output, and the queries reach the server by that name.
 * Window questions run command-line X clients through xClient and search their text, while the
 * tray and window manager questions go over xcb. Nothing is cached, so a test that waits for a
 * change has to ask again.
 */
#include "support/VirtualDisplay.h"

#include <QRegularExpression>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace lullmark::testing {

VirtualDisplay::VirtualDisplay() {
    // With -displayfd 1 the server picks a free display number and writes it to its standard
    // output, so parallel runs do not collide. -noreset keeps it from resetting when its last
    // client disconnects.
    xvfb_.start(QStringLiteral("Xvfb"),
                {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                 QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                 QStringLiteral("tcp"), QStringLiteral("-noreset")});
    // The number comes once the server has its display, so this read also waits for startup. An
    // output of 99 makes the name :99.
    if (xvfb_.waitForStarted(10000) && xvfb_.waitForReadyRead(20000)) {
        name_ = QStringLiteral(":") + QString::fromUtf8(xvfb_.readLine()).trimmed();
    }
}

VirtualDisplay::~VirtualDisplay() {
    xvfb_.terminate();
    xvfb_.waitForFinished(5000);
}

QString VirtualDisplay::mapStateOf(const QString& title) const {
    // Qt gives a hidden helper window the application's name too: look at every window of
    // that title and prefer one that is shown.
    const QString quoted = QLatin1Char('"') + title + QStringLiteral("\":");
    // Holds the last state seen, so a hidden window's state comes back when no window of the title
    // is viewable.
    QString state;
    const QString tree =
        xClient(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
    for (const QString& line : tree.split(QLatin1Char('\n'))) {
        if (!line.contains(quoted)) {
            continue;
        }
        // A tree line reads like 0x200007 "Title": (...) after its indent, so the first word is
        // the id.
        const QString id = line.trimmed().section(QLatin1Char(' '), 0, 0);
        const QString info = xClient(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
        for (const QString& infoLine : info.split(QLatin1Char('\n'))) {
            if (infoLine.contains(QStringLiteral("Map State:"))) {
                state = infoLine.section(QLatin1Char(':'), -1).trimmed();
            }
        }
        if (state == QStringLiteral("IsViewable")) {
            break;
        }
    }
    return state;
}

QString VirtualDisplay::windowStateOf(const QString& title) const {
    const QString state = xClient(QStringLiteral("xprop"),
                                  {QStringLiteral("-name"), title, QStringLiteral("WM_STATE")});
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("window state: (\\w+)")).match(state);
    return match.hasMatch() ? match.captured(1) : QString();
}

bool VirtualDisplay::hasSystemTray() const {
    return selectionHasOwner("_NET_SYSTEM_TRAY_S0");
}

bool VirtualDisplay::hasWindowManager() const {
    return selectionHasOwner("WM_S0");
}

bool VirtualDisplay::selectionHasOwner(const char* selection) const {
    // xcb_connect gives an object even when it fails, so failure shows in xcb_connection_has_error
    // and the object still needs its disconnect. Declared first, the connection closes last, after
    // the replies are freed.
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(name_.toUtf8().constData(), nullptr), &xcb_disconnect);
    if (xcb_connection_has_error(connection.get()) != 0) {
        return false;
    }
    // The 0 has the atom made if it does not exist yet, so a selection nobody has used simply has
    // no owner.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection.get(),
                              xcb_intern_atom(connection.get(), 0,
                                              static_cast<std::uint16_t>(std::strlen(selection)),
                                              selection),
                              nullptr),
        &std::free);
    if (!atom) {
        return false;
    }
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(
            connection.get(), xcb_get_selection_owner(connection.get(), atom->atom), nullptr),
        &std::free);
    return owner && owner->owner != XCB_NONE;
}

QString VirtualDisplay::trayIconWindow() const {
    const QString tree =
        xClient(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("(0x[0-9a-f]+) \"Lullmark 2.1\": \\(\"lullmark\""))
            .match(tree);
    if (!match.hasMatch()) {
        return QString();
    }
    // Docked: the tray has taken the icon in (it is no longer a child of the root) and shows it.
    const QString icon = match.captured(1);
    const QString info = xClient(
        QStringLiteral("xwininfo"),
        {QStringLiteral("-id"), icon, QStringLiteral("-children"), QStringLiteral("-stats")});
    // The possessive ++ gives back no digits: with a plain +, "0x1e0 (the root window)" would
    // match as 0x1e and an undocked icon would pass.
    const bool docked = info.contains(QRegularExpression(
        QStringLiteral("Parent window id: 0x[0-9a-f]++(?! \\(the root window\\))")));
    return docked && info.contains(QStringLiteral("Map State: IsViewable")) ? icon : QString();
}

void VirtualDisplay::xdotool(const QStringList& arguments) const {
    xClient(QStringLiteral("xdotool"), arguments);
}

QString VirtualDisplay::xClient(const QString& program, const QStringList& arguments) const {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), name_);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // A program that cannot start gives empty text, which the queries above turn into an empty
    // answer.
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace lullmark::testing
