#pragma once

#include <QProcess>
#include <QString>

namespace lullmark::testing {

// A private X server (Xvfb) on a free display number, for as long as the object lives.
class VirtualDisplay {
public:
    VirtualDisplay() {
        xvfb_.start(QStringLiteral("Xvfb"),
                    {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                     QStringLiteral("0"), QStringLiteral("1024x768x24"),
                     QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (xvfb_.waitForStarted(10000) && xvfb_.waitForReadyRead(20000)) {
            name_ = QStringLiteral(":") + QString::fromUtf8(xvfb_.readLine()).trimmed();
        }
    }
    ~VirtualDisplay() {
        xvfb_.terminate();
        xvfb_.waitForFinished(5000);
    }
    const QString& name() const { return name_; }

    // "IsViewable", "IsUnMapped", or empty when no such window exists.
    QString mapStateOf(const QString& title) const {
        QProcess info;
        info.start(QStringLiteral("xwininfo"),
                   {QStringLiteral("-display"), name_, QStringLiteral("-name"), title});
        info.waitForFinished(10000);
        for (const QByteArray& line : info.readAllStandardOutput().split('\n')) {
            if (line.contains("Map State:")) {
                return QString::fromUtf8(line.split(':').last()).trimmed();
            }
        }
        return {};
    }

private:
    QProcess xvfb_;
    QString name_;
};

} // namespace lullmark::testing
