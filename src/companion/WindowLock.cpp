#include "companion/WindowLock.h"

#include "platform/Diagnostics.h"

#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace lullmark {

QString windowLockPath() {
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) +
           QStringLiteral("/lullmark-window.lock");
}

WindowLock::WindowLock(const QString& path) {
    const QByteArray name = path.toLocal8Bit();
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // Waits while the service is in the middle of a check.
    if (fd < 0 || ::flock(fd, LOCK_SH) != 0) {
        writeDiagnostic("cannot lock " + name.toStdString() + " (" + std::strerror(errno) +
                        "); a running companion service will not know that this window runs");
        if (fd >= 0) {
            ::close(fd);
        }
        return;
    }
    fd_ = fd;
}

WindowLock::~WindowLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

WindowLockGate::WindowLockGate(QString path)
    : path_(std::move(path)) {}

WindowLockGate::~WindowLockGate() {
    letWindowsIn();
}

bool WindowLockGate::holdOffWindows() {
    letWindowsIn();
    const int fd = ::open(path_.toLocal8Bit().constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        return true; // no runtime folder: no window can lock it either
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool windowHoldsIt = errno == EWOULDBLOCK;
        ::close(fd);
        return !windowHoldsIt;
    }
    fd_ = fd;
    return true;
}

void WindowLockGate::letWindowsIn() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

} // namespace lullmark
