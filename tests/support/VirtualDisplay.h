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

private:
    QProcess xvfb_;
    QString name_;
};

} // namespace lullmark::testing
