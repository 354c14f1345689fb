#include "support/FullDisk.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

namespace lullmark::testing {

FullDisk::FullDisk(std::string folder)
    : folder_(std::move(folder)) {
    // Only the user's own folder may hold the schedule's lock files: not tmpfs's default 1777.
    if (::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0700") ==
        0) {
        mounted_ = true;
        return;
    }
    refused_ = errno == EPERM;
    failure_ = "cannot mount a small tmpfs on " + folder_ + ": " + std::strerror(errno) +
               (refused_ ? " (mounting needs root)" : "");
}

FullDisk::~FullDisk() {
    // Detached, so that a program still holding a file there cannot keep it mounted.
    if (mounted_) {
        ::umount2(folder_.c_str(), MNT_DETACH);
    }
}

bool FullDisk::fill(std::size_t roomLeft) {
    const std::string filler = folder_ + "/filler";
    const int file = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0) {
        return false;
    }
    const std::vector<char> block(4096, 'x');
    ssize_t written = 0;
    do {
        written = ::write(file, block.data(), block.size());
    } while (written > 0);
    const bool full = written < 0 && errno == ENOSPC;
    const off_t size = ::lseek(file, 0, SEEK_END);
    const bool roomMade = size >= static_cast<off_t>(roomLeft) &&
                          ::ftruncate(file, size - static_cast<off_t>(roomLeft)) == 0;
    return ::close(file) == 0 && full && roomMade;
}

} // namespace lullmark::testing
