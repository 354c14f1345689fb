/*
 * Drives openLockFile against real folders made for each test and checks both of its results: a
 * descriptor when the lock file opens, or -1 with the reason left in the string passed in.
 */
#include "platform/posix/LockFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace lullmark {
namespace {

// Lock files go only where no other user could make, hold or replace them.
TEST(LockFileTest, OnlyAFolderOfThisUsersOwnTakesLockFiles) {
    QTemporaryDir dir;
    const std::string own = dir.path().toStdString();
    const std::string open = own + "/open";
    ASSERT_EQ(::mkdir(open.c_str(), 0700), 0);
    // The umask can strip write bits from the mode given to mkdir, so chmod sets them afterwards;
    // without them the folder might not count as open to others.
    ASSERT_EQ(::chmod(open.c_str(), 0777), 0);
    const std::string linked = own + "/linked.lock";
    ASSERT_EQ(::symlink("/etc/passwd", linked.c_str()), 0);
    const struct {
        std::string path;
        const char* why; // nullptr: opened
    } cases[] = {
        {lockFileBeside(own, "lullmark-window.lock"), nullptr},
        {lockFileBeside(open, "lullmark-window.lock"), "other users may change "},
        {"/lullmark-service.lock", "no lock goes into the root folder"},
        {own + "/missing/lullmark-window.lock", "No such file or directory"},
        {linked, "Too many levels of symbolic links"},
    };
    for (const auto& one : cases) {
        std::string why;
        const int fd = openLockFile(one.path, why);
        if (one.why == nullptr) {
            EXPECT_GE(fd, 0) << one.path << ": " << why;
            struct stat status {};
            ASSERT_EQ(::stat(one.path.c_str(), &status), 0);
            EXPECT_EQ(status.st_mode & 0777, 0600u);
        } else {
            EXPECT_EQ(fd, -1) << one.path;
            // A substring is enough here, since a reason may also carry the temporary folder's
            // path, which differs on each run.
            EXPECT_NE(why.find(one.why), std::string::npos) << one.path << ": " << why;
        }
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

TEST(LockFileTest, AnotherUsersFolderTakesNoLockFiles) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can give a folder to another user";
    }
    QTemporaryDir dir;
    const std::string theirs = dir.path().toStdString() + "/theirs";
    // With 0755 no other user may write here, so the refusal has to come from the owner, not from
    // the mode bits.
    ASSERT_EQ(::mkdir(theirs.c_str(), 0755), 0);
    ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
    std::string why;
    EXPECT_EQ(openLockFile(theirs + "/lullmark-instance.lock", why), -1);
    EXPECT_EQ(why, theirs + " belongs to another user");
}

} // namespace
} // namespace lullmark
