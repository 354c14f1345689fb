#pragma once

#include <QProcess>
#include <QString>

namespace lullmark::testing {

// A private X server (Xvfb) for the real program's windows.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N", or empty when Xvfb did not start.
    const QString& name() const { return name_; }
    // "IsViewable", "IsUnMapped", or empty when no window has this title.
    QString mapStateOf(const QString& title) const;
    // The state the window manager gives the window: "Normal", "Iconic", "Withdrawn", or empty
    // when the window has none (never managed, or withdrawn).
    QString windowStateOf(const QString& title) const;
    // Whether an XEmbed tray has taken the screen's tray selection, so that icons can dock.
    bool hasSystemTray() const;
    // Whether a window manager has taken the screen's selection for it (ICCCM).
    bool hasWindowManager() const;
    // The program's icon window once an XEmbed tray holds it and shows it, or empty.
    QString trayIconWindow() const;
    void xdotool(const QStringList& arguments) const;
    // Runs an X client on this display and gives its output.
    QString xClient(const QString& program, const QStringList& arguments) const;

private:
    bool selectionHasOwner(const char* selection) const;

    QProcess xvfb_;
    QString name_;
};

} // namespace lullmark::testing
