#include "companion/WindowLock.h"

#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iostream>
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
    // Blocks only while the service tests the lock, which takes it for two system calls.
    if (fd < 0 || ::flock(fd, LOCK_SH) != 0) {
        std::cerr << "lullmark: cannot lock " << name.constData() << " (" << std::strerror(errno)
                  << "); a running companion service will not know that this window runs"
                  << std::endl;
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

WindowLockProbe::WindowLockProbe(QString path)
    : path_(std::move(path)) {}

bool WindowLockProbe::windowRunning() {
    const int fd = ::open(path_.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false; // no window has run since the runtime folder was made
    }
    const bool taken = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return taken;
}

} // namespace lullmark
