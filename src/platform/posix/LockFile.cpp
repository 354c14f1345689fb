#include "platform/posix/LockFile.h"

#include "platform/posix/FolderOf.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lullmark {
namespace {

// Where every user has a group of their own (and umask 002), the user's folders are group
// writable: that group is this user alone when it is their own and lists no members.
bool ownPrivateGroup(gid_t gid) {
    if (gid != ::getegid()) {
        return false;
    }
    const group* entry = ::getgrgid(gid);
    return entry != nullptr && (entry->gr_mem == nullptr || entry->gr_mem[0] == nullptr);
}

// Why the folder may not hold this user's lock files, or nothing.
std::string whyNotOwnFolder(const std::string& folder) {
    struct stat status {};
    if (folder.empty() || folder == "/") {
        return "no lock goes into the root folder";
    }
    if (::lstat(folder.c_str(), &status) != 0) {
        return folder + ": " + std::strerror(errno);
    }
    if (!S_ISDIR(status.st_mode)) {
        return folder + " is not a folder";
    }
    if (status.st_uid != ::geteuid()) {
        return folder + " belongs to another user";
    }
    if ((status.st_mode & S_IWOTH) != 0 ||
        ((status.st_mode & S_IWGRP) != 0 && !ownPrivateGroup(status.st_gid))) {
        return "other users may change " + folder;
    }
    return {};
}

} // namespace

std::string lockFileBeside(const std::string& scheduleFolder, const char* name) {
    return scheduleFolder + "/" + name;
}

int openLockFile(const std::string& path, std::string& why) {
    why = whyNotOwnFolder(folderOf(path));
    if (!why.empty()) {
        return -1;
    }
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        why = path + ": " + std::strerror(errno);
    }
    return fd;
}

} // namespace lullmark
