/*
 * Starts real batch files in a temporary folder and waits for their traces. A batch from
 * writeBatch leaves a file named "started" with its arguments, and the object returned by
 * runProgram tells the exit code once the program has ended; both are polled, because the batch
 * runs on its own after the start.
 */
#include "platform/win32/Win32Launcher.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace lullmark {
namespace {

class Win32LauncherTest : public ::testing::Test {
protected:
    // A batch file that writes the arguments it got into "started" beside it, whole at once.
    std::string writeBatch(const std::string& name) const {
        const std::string path = dir.filePath(name);
        // The brackets make an empty argument list visible as "[]". The move at the end keeps
        // started() from reading a half-written file.
        EXPECT_TRUE(testing::writeFileBytes(path,
                                            "@echo [%*]> \"%~dp0starting\"\r\n"
                                            "@move \"%~dp0starting\" \"%~dp0started\" >nul\r\n"));
        return path;
    }
    // What the batch file wrote, once it has run.
    std::string started(const std::string& folder) const {
        const std::string path = folder + "\\started";
        // At most 300 waits of 100 ms, about 30 seconds; after that "<missing>" is returned and
        // fails the caller's comparison.
        for (int attempt = 0; attempt < 300 && testing::fileBytes(path) == "<missing>"; ++attempt) {
            Sleep(100);
        }
        return testing::fileBytes(path);
    }

    // How the program ended, once it has.
    static ProgramEnd waitForEnd(RunningProgram& program) {
        for (int attempt = 0; attempt < 300; ++attempt) {
            if (const auto end = program.end()) {
                return *end;
            }
            Sleep(100);
        }
        // ASSERT cannot be used in a function that returns a value, so the failure is noted and a
        // default end returned.
        ADD_FAILURE() << "the program did not end";
        return {};
    }

    testing::TempFolder dir;
    Win32Launcher launcher;
};

TEST_F(Win32LauncherTest, StartsABatchFileInAFolderWithSpacesWithoutArguments) {
    ASSERT_TRUE(CreateDirectoryA(dir.filePath("my programs").c_str(), nullptr));
    const std::string batch = writeBatch("my programs\\installs.bat");
    const auto program = launcher.runProgram(batch);
    ASSERT_TRUE(program);
    EXPECT_EQ(started(dir.filePath("my programs")), "[]\r\n");
    EXPECT_EQ(waitForEnd(*program).exitCode, 0);
}

TEST_F(Win32LauncherTest, ABatchFileThatFailsGivesItsExitCode) {
    const std::string batch = dir.filePath("installs.bat");
    ASSERT_TRUE(testing::writeFileBytes(batch, "@echo nothing was installed\r\n@exit /b 3\r\n"));
    const auto program = launcher.runProgram(batch);
    ASSERT_TRUE(program);
    EXPECT_EQ(waitForEnd(*program).exitCode, 3);
}

TEST_F(Win32LauncherTest, AMissingFileIsNotStarted) {
    EXPECT_FALSE(launcher.runProgram(dir.filePath("removeit.bat")));
}

// Had the name been split at "&", there would be no batch file "x" to run.
TEST_F(Win32LauncherTest, ShellWordsInTheNameAreJustAName) {
    const std::string batch = writeBatch("x & md pwned.bat");
    const auto program = launcher.runProgram(batch);
    ASSERT_TRUE(program);
    EXPECT_EQ(started(dir.path()), "[]\r\n");
    // A command after "&" would have made the folder in the current directory, hence the relative
    // path.
    EXPECT_FALSE(std::filesystem::exists("pwned.bat"));
}

} // namespace
} // namespace lullmark
