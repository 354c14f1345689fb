/*
 * Checks how a message becomes one line of log text and how the program recognises the journal.
 * The first table drives a ServiceLog into a string stream and an echo callback, then compares
 * both with one expected line. The second table gives byte sequences straight to the escaping
 * function, without a log around it. The last test changes the process environment and compares it
 * with the real standard error.
 */
#include "companion/ServiceLog.h"
#include "companion/JournalStream.h"
#include "platform/EscapedText.h"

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
    // The echoed text has neither mark nor newline, so adding both must rebuild the stream's line:
    // "<3>" + "Reboot request refused: denied" + "\n". The number is the enumerator's own value,
    // which ties Error to 3, Warning to 4 and Info to 6.
    EXPECT_EQ(mark + echoed[0].second + "\n", GetParam().line);
}

// The explicit length 30 carries the message past its embedded NUL, where a plain literal would
// end. Its newline comes out as the text \x0a, so the "<3>" behind it stays inside the line and
// cannot begin a second one with another priority.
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
                "lullmark-service: \xc3\xa9t\xc3\xa9\\x0d\\x09\n"},
        LogCase{true, LogPriority::Error, "due now: \xc2\x9bK\xff",
                "<3>due now: \\xc2\\x9bK\\xff\n"}));

struct EscapeCase {
    const char* name;
    std::string message;
    std::string line;
};

// GoogleTest finds this overload by the argument's type and prints the case's name when a test
// fails, instead of the raw bytes of the struct.
void PrintTo(const EscapeCase& escapeCase, std::ostream* out) {
    *out << escapeCase.name;
}

class LogEscapeTable : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(LogEscapeTable, ValidUtf8PassesAndEachOtherByteIsWrittenAsHex) {
    EXPECT_EQ(escapedBytes(GetParam().message), GetParam().line);
}

// In C0AndDelete the length 8 keeps the bytes after the NUL. Invalid input is escaped one byte at
// a time and decoding resumes right behind it: of \x80\xbf\xc3\xa9 the first two bytes become hex,
// while the last two pass as one character.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogEscapeTable,
    ::testing::Values(
        EscapeCase{"Ascii", "9:05 PM-Reboot-Repeat YES-Every Day",
                   "9:05 PM-Reboot-Repeat YES-Every Day"},
        EscapeCase{"C0AndDelete", std::string("a\0b\x1b[2J\x7f", 8), "a\\x00b\\x1b[2J\\x7f"},
        // U+00E9, U+20AC, U+1D11E, U+D7FF (below the surrogates), U+E000 and U+10FFFF, the last.
        EscapeCase{
            "ValidSequencesOfEveryLength",
            "\xc3\xa9 \xe2\x82\xac \xf0\x9d\x84\x9e \xed\x9f\xbf \xee\x80\x80 \xf4\x8f\xbf\xbf",
            "\xc3\xa9 \xe2\x82\xac \xf0\x9d\x84\x9e \xed\x9f\xbf \xee\x80\x80 \xf4\x8f\xbf\xbf"},
        EscapeCase{"C1Controls", "x\xc2\x80y\xc2\x85z\xc2\x9f",
                   "x\\xc2\\x80y\\xc2\\x85z\\xc2\\x9f"},
        EscapeCase{"NoBreakSpaceIsNoControl", "x\xc2\xa0y", "x\xc2\xa0y"},
        EscapeCase{"Overlong", "\xc0\xaf \xc1\xbf \xe0\x80\xaf \xf0\x80\x80\xaf",
                   "\\xc0\\xaf \\xc1\\xbf \\xe0\\x80\\xaf \\xf0\\x80\\x80\\xaf"},
        EscapeCase{"Surrogates", "\xed\xa0\x80 \xed\xbf\xbf", "\\xed\\xa0\\x80 \\xed\\xbf\\xbf"},
        EscapeCase{"PastTheLastCodePoint", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        EscapeCase{"Truncated", "\xe2\x82x \xf0\x9d\x84 \xc3", "\\xe2\\x82x \\xf0\\x9d\\x84 \\xc3"},
        EscapeCase{"BytesF5ToFF", "\xf5\xf8\xfe\xff", "\\xf5\\xf8\\xfe\\xff"},
        EscapeCase{"StrayContinuationThenValid", "\x80\xbf\xc3\xa9", "\\x80\\xbf\xc3\xa9"},
        EscapeCase{"LeadBeforeAControl", "\xc3\n", "\\xc3\\x0a"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StandardErrorIsJournal, OnlyWhenTheVariableNamesThisVeryStream) {
    struct stat errors {};
    ASSERT_EQ(::fstat(STDERR_FILENO, &errors), 0);
    // The variable holds device and inode as "device:inode" in decimal, so the matching value has
    // to be built from fstat at run time. A value that is merely present, such as "8:12345", must
    // not be enough.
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
