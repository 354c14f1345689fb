#include "support/VirtualDisplay.h"

#include <QRegularExpression>

namespace lullmark::testing {

VirtualDisplay::VirtualDisplay() {
    xvfb_.start(QStringLiteral("Xvfb"),
                {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                 QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                 QStringLiteral("tcp"), QStringLiteral("-noreset")});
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
    QString state;
    const QString tree =
        xClient(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
    for (const QString& line : tree.split(QLatin1Char('\n'))) {
        if (!line.contains(quoted)) {
            continue;
        }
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

QString VirtualDisplay::trayIconWindow() const {
    const QString tree =
        xClient(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("(0x[0-9a-f]+) \"Lullmark 2.1\": \\(\"lullmark\""))
            .match(tree);
    return match.hasMatch() ? match.captured(1) : QString();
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
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace lullmark::testing
