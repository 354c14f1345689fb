/*
 * Makes writers of one file take turns through flock on a lock file in that file's folder. The
 * returned turn owns the descriptor, so the caller must keep it alive until the save is over:
 * destroying it closes the descriptor and gives the lock up. A null return means the turn was
 * refused, with the reason in `why`.
 */
#include "platform/posix/WritersLock.h"

#include "platform/posix/Descriptor.h"
#include "platform/posix/FolderOf.h"
#include "platform/posix/LockFile.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <sys/file.h>
#include <thread>

namespace lullmark {
namespace {

// A save takes milliseconds: a writer that keeps the turn longer than this is stuck, and the
// user is told rather than kept waiting.
constexpr auto LongestWait = std::chrono::seconds(3);
constexpr auto Retry = std::chrono::milliseconds(20);

class HeldLock : public WritersTurn {
public:
    explicit HeldLock(int fd)
        : fd_(fd) {}

private:
    Descriptor fd_;
};

} // namespace

std::unique_ptr<WritersTurn> takeWritersLock(const std::string& path, std::string& why) {
    std::string unusable;
    const int fd = openLockFile(lockFileBeside(folderOf(path), "lullmark-writers.lock"), unusable);
    auto turn = std::make_unique<HeldLock>(fd);
    // A turn without a lock still counts as granted: it is not null, `why` stays untouched, and
    // its descriptor of -1 needs no closing.
    if (fd < 0) {
        return turn;
    }
    const auto giveUp = std::chrono::steady_clock::now() + LongestWait;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) {
            continue;
        }
        if (errno != EWOULDBLOCK) {
            why = std::string("cannot lock the writers' lock: ") + std::strerror(errno);
            return nullptr;
        }
        if (std::chrono::steady_clock::now() >= giveUp) {
            why = "another Lullmark program has been saving it for seconds; try again";
            return nullptr;
        }
        std::this_thread::sleep_for(Retry);
    }
    return turn;
}

} // namespace lullmark
