#pragma once

// The built programs copied into a fresh folder of their own, as a user's unpacked copy: the
// schedule file then lies beside them. Runtime, config and data folders are fresh too.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest/QTest>

namespace lullmark::testing {

class ProgramCopy {
public:
    ProgramCopy() {
        for (const char* name : {LULLMARK_BINARY, LULLMARK_SERVICE_BINARY}) {
            const QString from = QString::fromUtf8(name);
            QFile::copy(from, folder.filePath(QFileInfo(from).fileName()));
        }
        QDir(home.path()).mkpath(QStringLiteral("runtime"));
        QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ExeOwner);
    }

    QString schedulePath() const { return folder.filePath(QStringLiteral("rebootdata.qv")); }
    QString program(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }
    // The machine's environment with this copy's own folders and no power backend chosen.
    QProcessEnvironment environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("LULLMARK_POWER"));
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                           home.filePath(QStringLiteral("runtime")));
        return environment;
    }

    QTemporaryDir folder;
    QTemporaryDir home;
};

// A program run by the test whose standard error is read line by line.
class RunningProgram {
public:
    RunningProgram(const QString& path, const QProcessEnvironment& environment) {
        process.setProcessEnvironment(environment);
        process.start(path, {});
        process.waitForStarted(10000);
    }
    ~RunningProgram() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    // Standard error so far.
    const QString& log() {
        errors += QString::fromLocal8Bit(process.readAllStandardError());
        return errors;
    }
    // True once standard error holds `text` `times` times, within `timeoutMs`.
    bool waitForLog(const QString& text, int times = 1, int timeoutMs = 15000) {
        return QTest::qWaitFor([&] { return log().count(text) >= times; }, timeoutMs);
    }

    // Standard output so far, line by line.
    QStringList printedLines() {
        printed += QString::fromLocal8Bit(process.readAllStandardOutput());
        return printed.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QProcess process;
    QString errors;
    QString printed;
};

} // namespace lullmark::testing
