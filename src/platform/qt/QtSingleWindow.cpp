#include "platform/qt/QtSingleWindow.h"

#include "platform/Diagnostics.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace lullmark {
namespace {

// The one request the window takes; anything else is dropped.
constexpr char ShowRequest[] = "show\n";
constexpr qint64 LongestRequest = 16;
// A first start may still be on its way to listening: later starts wait for it this long.
constexpr int AnswerWaitMs = 20000;
constexpr int RetryMs = 100;

} // namespace

QtSingleWindow::QtSingleWindow(const QString& runtimeFolder)
    : lockPath_(runtimeFolder + QStringLiteral("/lullmark-instance.lock"))
    , socketPath_(runtimeFolder + QStringLiteral("/lullmark-instance.socket")) {
    const QByteArray name = lockPath_.toLocal8Bit();
    fd_ = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        // Never keep the user from the window: run it, only without the check.
        writeDiagnostic("cannot open " + name.toStdString() + " (" + std::strerror(errno) +
                        "); a second window cannot be told from the first");
        return;
    }
    first_ = ::flock(fd_, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
    if (first_) {
        listen();
    }
}

QtSingleWindow::~QtSingleWindow() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

// Holding the lock, the socket left by a window that crashed is nobody's and can go.
void QtSingleWindow::listen() {
    QLocalServer::removeServer(socketPath_);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &QtSingleWindow::acceptRequests);
    if (!server_.listen(socketPath_)) {
        writeDiagnostic("cannot listen on " + socketPath_.toStdString() + " (" +
                        server_.errorString().toStdString() +
                        "); a later start cannot bring this window forward");
    }
}

void QtSingleWindow::acceptRequests() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        readRequest(socket);
    }
}

void QtSingleWindow::readRequest(QLocalSocket* socket) {
    if (!socket->canReadLine() && socket->bytesAvailable() < LongestRequest) {
        return; // the rest of the line is still on its way
    }
    if (socket->readLine(LongestRequest) == ShowRequest) {
        requested();
    }
    socket->disconnectFromServer();
}

void QtSingleWindow::requested() {
    if (show_) {
        show_();
    } else {
        showPending_ = true;
    }
}

void QtSingleWindow::onShowRequest(std::function<void()> show) {
    show_ = std::move(show);
    if (showPending_) {
        showPending_ = false;
        show_();
    }
}

bool QtSingleWindow::askToShow() const {
    const QDeadlineTimer deadline(AnswerWaitMs);
    while (!deadline.hasExpired() && firstStillRuns()) {
        QLocalSocket socket;
        socket.connectToServer(socketPath_);
        if (socket.waitForConnected(RetryMs)) {
            socket.write(ShowRequest);
            if (socket.waitForBytesWritten(RetryMs * 10)) {
                socket.disconnectFromServer();
                return true;
            }
        }
        QThread::msleep(RetryMs);
    }
    writeDiagnostic("the running Lullmark window did not answer; it may have ended");
    return false;
}

bool QtSingleWindow::firstStillRuns() const {
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        return true;
    }
    ::flock(fd_, LOCK_UN);
    return false;
}

} // namespace lullmark
