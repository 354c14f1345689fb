#include "support/VirtualDisplay.h"

namespace lullmark::testing {

VirtualDisplay::VirtualDisplay() {
    xvfb_.start(QStringLiteral("Xvfb"),
                {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                 QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                 QStringLiteral("tcp")});
    if (xvfb_.waitForStarted(10000) && xvfb_.waitForReadyRead(20000)) {
        name_ = QStringLiteral(":") + QString::fromUtf8(xvfb_.readLine()).trimmed();
    }
}

VirtualDisplay::~VirtualDisplay() {
    xvfb_.terminate();
    xvfb_.waitForFinished(5000);
}

namespace {

QByteArray run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(10000);
    return process.readAllStandardOutput();
}

} // namespace

QString VirtualDisplay::mapStateOf(const QString& title) const {
    // Qt gives a hidden helper window the application's name too: look at every window of
    // that title and prefer one that is shown.
    const QByteArray quoted = '"' + title.toUtf8() + "\":";
    QString state;
    const QByteArray tree =
        run(QStringLiteral("xwininfo"),
            {QStringLiteral("-display"), name_, QStringLiteral("-root"), QStringLiteral("-tree")});
    for (const QByteArray& line : tree.split('\n')) {
        if (!line.contains(quoted)) {
            continue;
        }
        const QString id = QString::fromUtf8(line.trimmed().split(' ').first());
        const QByteArray info = run(QStringLiteral("xwininfo"),
                                    {QStringLiteral("-display"), name_, QStringLiteral("-id"), id});
        for (const QByteArray& infoLine : info.split('\n')) {
            if (infoLine.contains("Map State:")) {
                state = QString::fromUtf8(infoLine.split(':').last()).trimmed();
            }
        }
        if (state == QStringLiteral("IsViewable")) {
            break;
        }
    }
    return state;
}

} // namespace lullmark::testing
