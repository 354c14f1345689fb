#include "platform/qt/QtLauncher.h"

#include "platform/qt/QtText.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace lullmark {
namespace {

// What the program writes to standard output passes through; of standard error only the last
// line is kept, as the reason a failing program gives.
class QtRunningProgram : public RunningProgram {
public:
    explicit QtRunningProgram(const std::string& path) {
        process_.setProgram(toQt(path));
        process_.setStandardInputFile(QProcess::nullDevice());
        process_.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        QObject::connect(&process_, &QProcess::readyReadStandardError, &process_,
                         [this] { keepErrors(); });
        QObject::connect(
            &process_, &QProcess::finished, &process_, [this](int code, QProcess::ExitStatus how) {
                keepErrors();
                ended_ = ProgramEnd{
                    how == QProcess::NormalExit ? std::optional(code) : std::nullopt, lastLine()};
            });
    }
    // A program still running when nobody waits for it any more is ended, without a word.
    ~QtRunningProgram() override { process_.disconnect(); }

    bool start() {
        process_.start();
        return process_.waitForStarted();
    }
    std::optional<ProgramEnd> end() override { return ended_; }
    void stop() override {
        process_.kill();
        process_.waitForFinished();
    }

private:
    // Only the tail can hold the last line: a program that writes much never fills memory.
    void keepErrors() {
        errors_.append(process_.readAllStandardError());
        constexpr qsizetype Kept = 4096;
        if (errors_.size() > Kept) {
            errors_.remove(0, errors_.size() - Kept);
        }
    }
    std::string lastLine() const {
        const QList<QByteArray> lines = errors_.trimmed().split('\n');
        return lines.isEmpty() ? std::string() : lines.back().trimmed().toStdString();
    }

    QProcess process_;
    QByteArray errors_;
    std::optional<ProgramEnd> ended_;
};

} // namespace

std::unique_ptr<RunningProgram> QtLauncher::runProgram(const std::string& path) {
    auto program = std::make_unique<QtRunningProgram>(path);
    if (!program->start()) {
        return nullptr;
    }
    return program;
}

bool QtLauncher::openUrl(const std::string& url) {
    return QDesktopServices::openUrl(QUrl(toQt(url), QUrl::StrictMode));
}

} // namespace lullmark
