#include "companion/win32/ActingAsUsers.h"
#include "companion/win32/GuardedFileStore.h"
#include "companion/win32/LogFile.h"
#include "companion/win32/ServiceInstall.h"
#include "platform/Diagnostics.h"
#include "platform/win32/Win32FileStore.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace lullmark {
namespace {

// One line per step, shared by the stand-ins below, so that the order shows.
using Steps = std::vector<std::string>;

class RecordingImpersonation : public Impersonation {
public:
    explicit RecordingImpersonation(Steps& steps)
        : steps_(steps) {}
    // Left empty, begin succeeds; a text set here makes each begin fail with it. The attempt is
    // recorded in both cases.
    std::optional<std::string> refusal;

    std::optional<std::string> begin() override {
        steps_.push_back("begin");
        return refusal;
    }
    void end() override { steps_.push_back("end"); }

private:
    Steps& steps_;
};

// Answers each recorded operation with success, so a failure seen through the guard can come from
// the guard alone.
class RecordingFiles : public FileStore {
public:
    explicit RecordingFiles(Steps& steps)
        : steps_(steps) {}

    bool readPieces(const std::string& path,
                    const std::function<void(std::string_view)>& take) override {
        steps_.push_back("read " + path);
        // One piece is enough for readAll, which is not overridden here and gets its bytes through
        // readPieces.
        take("bytes");
        return true;
    }
    std::optional<std::uint64_t> sizeOf(const std::string& path) override {
        steps_.push_back("size " + path);
        return 5;
    }
    bool missing(const std::string& path) override {
        steps_.push_back("missing " + path);
        return true;
    }
    std::unique_ptr<WritersTurn> takeWritersTurn(const std::string& path, std::string&) override {
        steps_.push_back("turn " + path);
        return std::make_unique<WritersTurn>();
    }
    std::optional<std::string> replace(const std::string& path, const std::string&) override {
        steps_.push_back("replace " + path);
        return std::nullopt;
    }
    bool canWriteFolder(const std::string& folder) override {
        steps_.push_back("probe " + folder);
        return true;
    }
    bool installedCopy(const std::string&) override { return true; }
    std::string userDataFolder() override { return "C:\\ProgramData\\Lullmark\\Schedule"; }

private:
    Steps& steps_;
};

// step is the line RecordingFiles must note down; run brings the different answers, optional,
// pointer or bool, to a single yes or no.
struct FileOperation {
    const char* step;
    std::function<bool(FileStore&)> run; // true when it succeeded
};

const std::vector<FileOperation>& fileOperations() {
    static const std::vector<FileOperation> operations{
        {"read C:\\S\\rebootdata.qv",
         [](FileStore& files) { return files.readAll("C:\\S\\rebootdata.qv").has_value(); }},
        {"size C:\\S\\rebootdata.qv",
         [](FileStore& files) { return files.sizeOf("C:\\S\\rebootdata.qv").has_value(); }},
        {"replace C:\\S\\lullmark-served",
         [](FileStore& files) {
             return !files.replace("C:\\S\\lullmark-served", "x").has_value();
         }},
        {"probe C:\\S", [](FileStore& files) { return files.canWriteFolder("C:\\S"); }},
        {"missing C:\\S\\rebootdata.qv",
         [](FileStore& files) { return files.missing("C:\\S\\rebootdata.qv"); }},
        {"turn C:\\S\\rebootdata.qv",
         [](FileStore& files) {
             std::string why;
             return files.takeWritersTurn("C:\\S\\rebootdata.qv", why) != nullptr;
         }},
    };
    return operations;
}

TEST(GuardedFileStoreTest, EveryFileOperationHappensWithAUsersRights) {
    for (const FileOperation& operation : fileOperations()) {
        Steps steps;
        RecordingImpersonation as(steps);
        RecordingFiles files(steps);
        GuardedFileStore guarded(files, as);
        EXPECT_TRUE(operation.run(guarded)) << operation.step;
        // The whole list is compared: a file touched before begin or after end, or a missing end,
        // fails the test.
        EXPECT_EQ(steps, (Steps{"begin", operation.step, "end"}));
    }
}

TEST(GuardedFileStoreTest, WithoutAUsersRightsNothingIsTouchedAndTheReasonIsToldOnce) {
    std::vector<std::string> told;
    setDiagnosticSink([&told](std::string_view line) { told.emplace_back(line); });
    Steps steps;
    RecordingImpersonation as(steps);
    as.refusal = "cannot take on a user's rights (Windows error 5)";
    RecordingFiles files(steps);
    GuardedFileStore guarded(files, as);
    for (const FileOperation& operation : fileOperations()) {
        EXPECT_FALSE(operation.run(guarded)) << operation.step;
    }
    setDiagnosticSink(nullptr);
    // Six operations give six "begin" and nothing else: after a refusal there is no token to take
    // off, so end must not be called.
    EXPECT_EQ(steps, Steps(fileOperations().size(), "begin")) << "no file reached, nothing to end";
    EXPECT_EQ(told,
              std::vector<std::string>{
                  "files are left untouched: cannot take on a user's rights (Windows error 5)"});
}

TEST(UsersImpersonationTest, TheTokenIsRestrictedToUsersAndTheServicesOwnSid) {
    // The first is the well-known SID of Users. The second has the S-1-5-80 form that Windows
    // derives from a service's name, so it changes if the service is renamed.
    EXPECT_EQ(restrictingSids(),
              (std::vector<std::string>{"S-1-5-32-545",
                                        "S-1-5-80-2344183778-1533006412-2353741797-2926717864-"
                                        "3272273058"}));
}

// Under Wine the token is made and worn as on Windows, though Wine keeps no restricting SIDs
// and checks no rights with it.
TEST(UsersImpersonationTest, TheThreadWearsTheTokenUntilTheEnd) {
    UsersImpersonation as;
    // The second round shows that a token taken off can be put on again by the same object.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(as.begin(), std::nullopt);
        HANDLE worn = nullptr;
        // TRUE has the process's own rights checked for the opening, not those of the token being
        // worn.
        ASSERT_TRUE(OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &worn));
        CloseHandle(worn);
        as.end();
        EXPECT_FALSE(OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &worn));
        // This error means that the thread has no token, as opposed to one that may not be opened.
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_TOKEN));
    }
}

TEST(ServiceInstallTest, TheServiceIsGivenAWriteRestrictedSid) {
    DWORD level = 0;
    DWORD type = 0;
    const auto refused = restrictWrites([&](DWORD asked, void* info) {
        level = asked;
        type = static_cast<SERVICE_SID_INFO*>(info)->dwServiceSidType;
        return true;
    });
    EXPECT_EQ(refused, std::nullopt);
    EXPECT_EQ(level, static_cast<DWORD>(SERVICE_CONFIG_SERVICE_SID_INFO));
    EXPECT_EQ(type, static_cast<DWORD>(SERVICE_SID_TYPE_RESTRICTED));

    const auto told = restrictWrites([](DWORD, void*) {
        SetLastError(ERROR_INVALID_LEVEL);
        return false;
    });
    ASSERT_TRUE(told.has_value());
    // rfind from position 0 asks whether the text begins this way; the error that follows is left
    // open.
    EXPECT_EQ(told->rfind("Windows did not restrict what it may write (", 0), 0u) << *told;
}

// One line longer than the whole limit: it rotates nothing away; the next line finds the file
// past its limit and rotates once, so ".old" holds the history with that line in it.
TEST(LogFileTest, ALongLineNeverRotatesTwiceAndTheHistoryStaysInOld) {
    testing::TempFolder dir;
    const std::string path = dir.filePath("lullmark-service.log");
    // The stream writes through file, so file is declared first and outlives it.
    LogFile file(path, 100);
    std::ostream log(&file);
    const std::string longLine(300, 'x');
    log << "first" << std::endl;
    log << longLine << std::endl;
    // After 300 characters the file is far past its limit of 100, yet the rotation waits for the
    // next line.
    EXPECT_FALSE(std::filesystem::exists(path + ".old"));
    log << "third" << std::endl;

    const std::string old = testing::fileBytes(path + ".old");
    EXPECT_NE(old.find("first\r\n"), std::string::npos) << old;
    EXPECT_NE(old.find(longLine + "\r\n"), std::string::npos);
    const std::string now = testing::fileBytes(path);
    EXPECT_NE(now.find("third\r\n"), std::string::npos) << now;
    EXPECT_EQ(now.find('x'), std::string::npos);
}

} // namespace
} // namespace lullmark
