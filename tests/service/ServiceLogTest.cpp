#include "companion/ServiceLog.h"
#include "companion/JournalStream.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace lullmark {
namespace {

struct LogCase {
    bool toJournal;
    LogPriority priority;
    std::string message;
    std::string line;
};

class ServiceLogTable : public ::testing::TestWithParam<LogCase> {};

TEST_P(ServiceLogTable, OneWholeLineWithItsPriorityOrTheProgramsName) {
    std::ostringstream out;
    ServiceLog log(out, GetParam().toJournal);
    std::vector<std::pair<LogPriority, std::string>> echoed;
    log.alsoTo([&](LogPriority priority, const std::string& line) {
        echoed.emplace_back(priority, line);
    });
    log.write(GetParam().priority, GetParam().message);
    EXPECT_EQ(out.str(), GetParam().line);

    // The echo (the Windows event log) gets the same line, without what marks it in a stream.
    ASSERT_EQ(echoed.size(), 1u);
    EXPECT_EQ(echoed[0].first, GetParam().priority);
    const std::string mark = GetParam().toJournal
                                 ? "<" + std::to_string(static_cast<int>(GetParam().priority)) + ">"
                                 : "lullmark-service: ";
    EXPECT_EQ(mark + echoed[0].second + "\n", GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ServiceLogTable,
    ::testing::Values(
        LogCase{true, LogPriority::Error, "Reboot request refused: denied",
                "<3>Reboot request refused: denied\n"},
        LogCase{true, LogPriority::Warning, "bad line; skipped", "<4>bad line; skipped\n"},
        LogCase{true, LogPriority::Info, "started", "<6>started\n"},
        LogCase{false, LogPriority::Error, "started", "lullmark-service: started\n"},
        LogCase{true, LogPriority::Info, std::string("due now: 9:05 PM-Re\0boot\n<3>x\x7f", 30),
                "<6>due now: 9:05 PM-Re\\x00boot\\x0a<3>x\\x7f\n"},
        LogCase{false, LogPriority::Warning, "\xc3\xa9t\xc3\xa9\r\t",
                "lullmark-service: \xc3\xa9t\xc3\xa9\\x0d\\x09\n"}));

TEST(StandardErrorIsJournal, OnlyWhenTheVariableNamesThisVeryStream) {
    struct stat errors {};
    ASSERT_EQ(::fstat(STDERR_FILENO, &errors), 0);
    const std::string own = std::to_string(errors.st_dev) + ":" + std::to_string(errors.st_ino);
    ::unsetenv("JOURNAL_STREAM");
    EXPECT_FALSE(standardErrorIsJournal());
    ::setenv("JOURNAL_STREAM", "8:12345", 1);
    EXPECT_FALSE(standardErrorIsJournal()) << "inherited from a service, stderr elsewhere";
    ::setenv("JOURNAL_STREAM", own.c_str(), 1);
    EXPECT_TRUE(standardErrorIsJournal());
    ::unsetenv("JOURNAL_STREAM");
}

} // namespace
} // namespace lullmark
