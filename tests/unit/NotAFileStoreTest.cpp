// The store where something other than a regular file stands in place of the schedule or the
// record: a read is refused at once (a FIFO never keeps it waiting for a writer), a save is
// refused and leaves the thing as it is, and both say plainly why.

#include "platform/RegularFile.h"
#include "platform/qt/QtFileStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace lullmark {
namespace {

bool makeFifo(const std::string& path, const testing::TempFolder&) {
    return ::mkfifo(path.c_str(), 0600) == 0;
}

bool makeFolder(const std::string& path, const testing::TempFolder&) {
    return std::filesystem::create_directory(path);
}

// The socket's file stays once the socket is closed.
bool makeSocket(const std::string& path, const testing::TempFolder&) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool bound = socket >= 0 && ::bind(socket, reinterpret_cast<const sockaddr*>(&address),
                                             sizeof address) == 0;
    ::close(socket);
    return bound;
}

bool makeLinkToDevNull(const std::string& path, const testing::TempFolder&) {
    return ::symlink("/dev/null", path.c_str()) == 0;
}

bool makeLinkToFifo(const std::string& path, const testing::TempFolder& dir) {
    const std::string fifo = dir.filePath("pipe");
    return ::mkfifo(fifo.c_str(), 0600) == 0 && ::symlink(fifo.c_str(), path.c_str()) == 0;
}

struct NotAFileCase {
    const char* name;
    bool (*make)(const std::string& path, const testing::TempFolder& dir);
    // A save is not tried over a link to /dev/null: had it gone wrong, the machine would have
    // lost its /dev/null. A link to a FIFO shows the same.
    bool saveTried;
};

void PrintTo(const NotAFileCase& notAFileCase, std::ostream* out) {
    *out << notAFileCase.name;
}

mode_t typeOf(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 ? (status.st_mode & S_IFMT) : 0;
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class NotAFile : public ::testing::TestWithParam<NotAFileCase> {
protected:
    testing::TempFolder dir;
    QtFileStore files;
};

TEST_P(NotAFile, IsRefusedAtOnceAndSaidToBeNoRegularFile) {
    const std::string path = dir.filePath("rebootdata.qv");
    ASSERT_TRUE(GetParam().make(path, dir)) << std::strerror(errno);
    const mode_t type = typeOf(path);
    const auto names = namesIn(dir.path());

    std::string bytes;
    auto read = std::async(std::launch::async, [&] {
        return files.readPieces(path, [&bytes](std::string_view piece) { bytes.append(piece); });
    });
    const bool waited = read.wait_for(std::chrono::seconds(30)) == std::future_status::timeout;
    if (waited) {
        // A writer lets the waiting read go, so that the test can end.
        ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    }
    EXPECT_FALSE(waited) << "the read waited on what stands there";
    EXPECT_FALSE(read.get());
    EXPECT_EQ(bytes, "");
    EXPECT_EQ(files.sizeOf(path), std::nullopt);

    const std::string told = path + " is not a regular file";
    EXPECT_EQ(notRegularFile(path), told);
    if (GetParam().saveTried) {
        EXPECT_EQ(files.replace(path, "9:00 PM-Reboot-Repeat YES-Every Day\r\n\r\n"), told);
    }
    EXPECT_EQ(typeOf(path), type) << "left as it is";
    EXPECT_EQ(namesIn(dir.path()), names) << "nothing left beside it";
}

INSTANTIATE_TEST_SUITE_P(Cases, NotAFile,
                         ::testing::Values(NotAFileCase{"Fifo", makeFifo, true},
                                           NotAFileCase{"Folder", makeFolder, true},
                                           NotAFileCase{"Socket", makeSocket, true},
                                           NotAFileCase{"LinkToDevNull", makeLinkToDevNull, false},
                                           NotAFileCase{"LinkToFifo", makeLinkToFifo, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A link is followed to the regular file it leads to, which the store reads and saves.
TEST(NotRegularFile, SaysNothingOfARegularFileALinkToOneOrNothingAtAll) {
    testing::TempFolder dir;
    const std::string file = dir.filePath("schedule");
    const std::string link = dir.filePath("rebootdata.qv");
    EXPECT_EQ(notRegularFile(file), std::nullopt);
    ASSERT_EQ(::symlink(file.c_str(), link.c_str()), 0);
    EXPECT_EQ(notRegularFile(link), std::nullopt) << "a link that leads nowhere yet";

    QtFileStore files;
    ASSERT_EQ(files.replace(link, "new\r\n"), std::nullopt);
    EXPECT_EQ(notRegularFile(file), std::nullopt);
    EXPECT_EQ(notRegularFile(link), std::nullopt);
    EXPECT_EQ(files.readAll(link), "new\r\n");
    EXPECT_EQ(files.readAll(file), "new\r\n");
    EXPECT_EQ(typeOf(link), S_IFLNK) << "the link stays";
}

} // namespace
} // namespace lullmark
