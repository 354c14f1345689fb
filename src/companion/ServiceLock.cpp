/*
 * Takes an exclusive flock on a file beside the schedule and keeps its descriptor open as long as
 * the object lives. If opening or locking fails, the descriptor stays -1 and the reason is kept as
 * text.
 */
#include "companion/ServiceLock.h"

#include "platform/posix/LockFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace lullmark {

QString serviceLockPath(const std::string& scheduleFolder) {
    return QString::fromStdString(lockFileBeside(scheduleFolder, "lullmark-service.lock"));
}

ServiceLock::ServiceLock(const QString& path) {
    const std::string name = path.toLocal8Bit().toStdString();
    std::string why;
    const int fd = openLockFile(name, why);
    if (fd < 0) {
        failure_ = "cannot take the service's lock: " + why;
        return;
    }
    // LOCK_NB makes a second service fail at once instead of waiting for the first to end.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // The text is built before close(), which may change errno.
        failure_ = errno == EWOULDBLOCK
                       ? "another Lullmark service already serves this user's schedule (it holds " +
                             name + ")"
                       : "cannot lock " + name + ": " + std::strerror(errno);
        ::close(fd);
        return;
    }
    fd_ = fd;
}

ServiceLock::~ServiceLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

} // namespace lullmark
