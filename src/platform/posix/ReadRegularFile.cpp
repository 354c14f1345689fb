#include "platform/posix/ReadRegularFile.h"

#include "platform/FileStore.h"
#include "platform/RegularFile.h"
#include "platform/posix/Descriptor.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lullmark {
namespace {

// Opened without waiting for a FIFO's writer, then looked at: what the path named may have
// changed since it was looked at by name.
bool openedRegular(const Descriptor& file) {
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return false;
    }
    const int flags = ::fcntl(file.get(), F_GETFL);
    return flags >= 0 && ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) == 0;
}

} // namespace

bool readRegularFile(const std::string& path, const std::function<void(std::string_view)>& take) {
    // Looked at by name first, so that a device is never even opened.
    if (notRegularFile(path)) {
        return false;
    }
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!openedRegular(file)) {
        return false;
    }
    std::array<char, ReadPieceSize> piece;
    for (;;) {
        const ssize_t read = ::read(file.get(), piece.data(), piece.size());
        if (read < 0 && errno == EINTR) {
            continue;
        }
        if (read <= 0) {
            return read == 0;
        }
        take(std::string_view(piece.data(), static_cast<std::size_t>(read)));
    }
}

} // namespace lullmark
