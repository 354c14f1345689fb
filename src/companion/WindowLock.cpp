/*
 * Lets windows and the service exclude each other through flock on one file: a window takes a
 * shared lock, the service tries for an exclusive one. Each side keeps its lock by keeping the
 * descriptor open, and closing it is what releases the lock; -1 means nothing is held.
 */
#include "companion/WindowLock.h"

#include "platform/Diagnostics.h"
#include "platform/posix/LockFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace lullmark {

QString windowLockPath(const std::string& scheduleFolder) {
    return QString::fromStdString(lockFileBeside(scheduleFolder, "lullmark-window.lock"));
}

WindowLock::WindowLock(const QString& path) {
    std::string why;
    const int fd = openLockFile(path.toLocal8Bit().toStdString(), why);
    // Waits while the service is in the middle of a check.
    if (fd >= 0 && ::flock(fd, LOCK_SH) != 0) {
        why = path.toLocal8Bit().toStdString() + ": " + std::strerror(errno);
    }
    if (!why.empty()) {
        writeDiagnostic("cannot take the window lock: " + why +
                        "; a running companion service will not know that this window runs");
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
    // A second open of the file would conflict with a lock this object still held, so that one
    // goes first.
    letWindowsIn();
    std::string why;
    const int fd = openLockFile(path_.toLocal8Bit().toStdString(), why);
    if (fd < 0) {
        return true; // no window can lock it either
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Read before close, which may overwrite errno. Only a lock held elsewhere stops the
        // check; after any other failure it runs.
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
