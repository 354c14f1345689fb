/*
 * Keeps one window per schedule: an flock on a file beside the schedule decides which start is
 * first, and a Unix socket carries later starts' requests to it. The constructor settles both. In
 * the first start, Qt's event loop drives acceptRequest(), which replies on the socket and then
 * calls requested(), where the request runs the handler or is held until onShowRequest() supplies
 * one. A later start calls askToShow(), which retries until it is answered, the lock falls free or
 * the wait runs out.
 */
#include "platform/qt/QtSingleWindow.h"

#include "platform/Diagnostics.h"
#include "platform/posix/LockFile.h"

#include <QDeadlineTimer>
#include <QThread>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace lullmark {
namespace {

// The one request the window takes; anything else is dropped.
constexpr char ShowRequest[] = "show\n";
constexpr std::size_t LongestMessage = 256;
// A first start may still be on its way to listening: later starts wait for it this long.
constexpr int AnswerWaitMs = 20000;
constexpr int RetryMs = 100;
constexpr int ReadWaitMs = 1000;

// A name in the abstract socket namespace: no file, so no folder another user could reach. The
// user and the schedule's folder name it, so that each schedule has its own window.
std::string socketNameFor(const std::string& scheduleFolder) {
    // Resolved, so that a relative path or a symbolic link to the folder gives the same name; a
    // path that cannot be resolved is hashed as given.
    char* real = ::realpath(scheduleFolder.c_str(), nullptr);
    const std::string folder = real != nullptr ? real : scheduleFolder;
    std::free(real);
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (const char c : folder) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    // At most 16 + 10 + 1 + 16 = 43 characters, which fits here and, after the leading zero, in
    // sun_path.
    char name[64];
    std::snprintf(name, sizeof name, "lullmark-window-%u-%016llx",
                  static_cast<unsigned>(::geteuid()), static_cast<unsigned long long>(hash));
    return name;
}

socklen_t addressOf(const std::string& name, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, name.data(), name.size()); // sun_path[0] = 0: abstract
    // Not the size of the whole struct: in an abstract address every counted byte, zeros too, is
    // part of the name, so both ends must count alike.
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
}

bool peerIsThisUser(int fd) {
    ucred peer{};
    socklen_t length = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 &&
           peer.uid == ::geteuid();
}

// What the other end sent within the wait, up to a line's end; empty when nothing came.
std::string readMessage(int fd) {
    std::string message;
    char buffer[LongestMessage];
    pollfd ready{fd, POLLIN, 0};
    while (message.size() < LongestMessage && ::poll(&ready, 1, ReadWaitMs) > 0) {
        const ssize_t read = ::read(fd, buffer, LongestMessage - message.size());
        if (read <= 0) {
            break;
        }
        message.append(buffer, static_cast<std::size_t>(read));
        // Only the last byte read is tested: "show\nx" arriving at once does not stop here, and
        // then fails the comparison with ShowRequest.
        if (message.back() == '\n') {
            break;
        }
    }
    return message;
}

// Without MSG_NOSIGNAL, a peer that has already closed its end would raise SIGPIPE and end this
// process.
void writeMessage(int fd, const std::string& message) {
    (void)!::send(fd, message.data(), message.size(), MSG_NOSIGNAL);
}

// Where this window shows, for the start that asked it to.
std::string displayName() {
    if (const char* wayland = std::getenv("WAYLAND_DISPLAY"); wayland && *wayland) {
        return std::string("Wayland display ") + wayland;
    }
    if (const char* x = std::getenv("DISPLAY"); x && *x) {
        return std::string("display ") + x;
    }
    return {};
}

} // namespace

QtSingleWindow::QtSingleWindow(const std::string& scheduleFolder)
    : socketName_(socketNameFor(scheduleFolder)) {
    std::string why;
    lockFd_ = openLockFile(lockFileBeside(scheduleFolder, "lullmark-instance.lock"), why);
    if (lockFd_ < 0) {
        // Never keep the user from the window: run it, only without the check.
        writeDiagnostic("cannot keep to one window for this schedule: " + why);
        return;
    }
    // Only EWOULDBLOCK means that another start holds the lock; after any other failure this start
    // counts as first and still opens its window.
    first_ = ::flock(lockFd_, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
    if (first_) {
        listen();
    }
}

QtSingleWindow::~QtSingleWindow() {
    incoming_.reset();
    if (serverFd_ >= 0) {
        ::close(serverFd_);
    }
    // Closed after the socket, so that whoever takes the lock next finds the socket's name free to
    // bind.
    if (lockFd_ >= 0) {
        ::close(lockFd_);
    }
}

void QtSingleWindow::listen() {
    sockaddr_un address{};
    const socklen_t length = addressOf(socketName_, address);
    serverFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (serverFd_ < 0 || ::bind(serverFd_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(serverFd_, 4) != 0) {
        writeDiagnostic(std::string("cannot listen for later starts (") + std::strerror(errno) +
                        "); a later start cannot bring this window forward");
        if (serverFd_ >= 0) {
            ::close(serverFd_);
            serverFd_ = -1;
        }
        return;
    }
    incoming_ = std::make_unique<QSocketNotifier>(serverFd_, QSocketNotifier::Read);
    connect(incoming_.get(), &QSocketNotifier::activated, this, &QtSingleWindow::acceptRequest);
}

void QtSingleWindow::acceptRequest() {
    for (;;) {
        const int fd = ::accept4(serverFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            return;
        }
        if (peerIsThisUser(fd) && readMessage(fd) == ShowRequest) {
            writeMessage(fd, "shown " + displayName() + "\n");
            requested();
        }
        ::close(fd);
    }
}

void QtSingleWindow::requested() {
    if (show_) {
        show_();
    } else {
        // Requests that come before there is a handler fold into one.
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

bool QtSingleWindow::askToShow(std::string& where) const {
    sockaddr_un address{};
    const socklen_t length = addressOf(socketName_, address);
    const QDeadlineTimer deadline(AnswerWaitMs);
    // Checking the lock each time round ends the wait early when the first start has died; the
    // pause of 100 ms allows at most 20000 / 100 = 200 tries.
    while (!deadline.hasExpired() && firstStillRuns()) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
            peerIsThisUser(fd)) {
            writeMessage(fd, ShowRequest);
            const std::string answer = readMessage(fd);
            ::close(fd);
            // For "shown display :0\n", 17 characters, this takes 17 - 7 = 10 from position 6:
            // "display :0". A bare "shown \n" still counts as an answer and leaves the name empty.
            if (answer.rfind("shown ", 0) == 0 && answer.back() == '\n') {
                where = answer.substr(6, answer.size() - 7);
                return true;
            }
        } else if (fd >= 0) {
            ::close(fd);
        }
        QThread::msleep(RetryMs);
    }
    writeDiagnostic("the running Lullmark window did not answer; it may have ended");
    return false;
}

// Tests the lock by trying to take it, and gives it straight back on success. Only a later start
// may call this: on the first start's own descriptor flock() succeeds again, and the unlock would
// then drop the lock that keeps the window single.
bool QtSingleWindow::firstStillRuns() const {
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        return true;
    }
    ::flock(lockFd_, LOCK_UN);
    return false;
}

} // namespace lullmark
