#include "platform/posix/ReplaceFile.h"

#include "platform/posix/FolderOf.h"

#include "platform/RegularFile.h"
#include "platform/posix/Descriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace lullmark {
namespace {

std::string reasonOf(int error) {
    return std::generic_category().message(error);
}

// A link is followed, even one that leads nowhere yet, so that the link stays and what it leads
// to takes the bytes.
std::string linkedFile(std::string path) {
    constexpr int MostLinks = 40; // as the system follows, before it calls it a loop
    for (int link = 0; link < MostLinks; ++link) {
        char target[4096];
        const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
        if (length <= 0 || static_cast<std::size_t>(length) == sizeof target) {
            return path;
        }
        const std::string_view named(target, static_cast<std::size_t>(length));
        path =
            named.front() == '/' ? std::string(named) : folderOf(path) + "/" + std::string(named);
    }
    return path;
}

// A new file beside `target` made for this save alone, with the permissions a new file gets
// under the user's umask.
int createBeside(const std::string& target, std::string& name) {
    constexpr std::string_view Letters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device entropy;
    std::uniform_int_distribution<std::size_t> pick(0, Letters.size() - 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + ".";
        for (int i = 0; i < 6; ++i) {
            name.push_back(Letters[pick(entropy)]);
        }
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

std::optional<std::string> writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return reasonOf(errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return std::nullopt;
}

// The new file whole and on the disk, with the old file's permissions when there is one.
std::optional<std::string> fill(Descriptor& file, const std::string& target,
                                const std::string& bytes) {
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0 && ::fchmod(file.get(), old.st_mode & 07777) != 0) {
        return reasonOf(errno);
    }
    if (auto failure = writeAll(file.get(), bytes)) {
        return failure;
    }
    if (::fsync(file.get()) != 0 || !file.close()) {
        return reasonOf(errno);
    }
    return std::nullopt;
}

// The rename is on the disk only once its folder is; a filesystem that cannot sync a folder
// (EINVAL) keeps it anyway.
std::optional<std::string> syncFolder(const std::string& folder) {
    Descriptor handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (handle.get() < 0 || (::fsync(handle.get()) != 0 && errno != EINVAL)) {
        return "the file was replaced, but a crash may yet undo it: " + reasonOf(errno);
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> replaceFile(const std::string& path, const std::string& bytes) {
    if (auto refusal = notRegularFile(path)) {
        return refusal;
    }
    const std::string target = linkedFile(path);
    // A file made read-only stays as it is, though its folder would let it be replaced.
    if (::faccessat(AT_FDCWD, target.c_str(), F_OK, AT_EACCESS) == 0 &&
        ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        return reasonOf(errno);
    }
    std::string name;
    Descriptor file(createBeside(target, name));
    if (file.get() < 0) {
        return reasonOf(errno);
    }
    auto failure = fill(file, target, bytes);
    if (!failure && ::rename(name.c_str(), target.c_str()) != 0) {
        failure = reasonOf(errno);
    }
    if (failure) {
        file.close();
        ::unlink(name.c_str());
        return failure;
    }
    return syncFolder(folderOf(target));
}

} // namespace lullmark
