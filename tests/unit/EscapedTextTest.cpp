#include "platform/EscapedText.h"
#include "schedule/ScheduleEntry.h"

#include <gtest/gtest.h>

#include <string>

namespace lullmark {
namespace {

TEST(EscapedTextTest, ControlsAndWhatIsNotUtf8AreEscapedAndTheRestKept) {
    const struct {
        std::string bytes;
        std::string shown;
    } cases[] = {
        {"10:30 PM-Reboot", "10:30 PM-Reboot"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"\r\n\t\x1b[2J\x7f", "\\x0d\\x0a\\x09\\x1b[2J\\x7f"},
        {"\xc2\x85\xc2\x9b", "\\xc2\\x85\\xc2\\x9b"},            // C1: next line, CSI
        {"\xc2\xa0", "\xc2\xa0"},                                // the first character past C1
        {"\xc0\xaf \xe0\x80\xaf", "\\xc0\\xaf \\xe0\\x80\\xaf"}, // overlong
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},                     // a surrogate
        {"\xe2\x82", "\\xe2\\x82"},                              // cut short
        {"\xf5\x80\x80\x80 \xff", "\\xf5\\x80\\x80\\x80 \\xff"},
        {"\xe9t\xe9", "\\xe9t\\xe9"}, // another code page's bytes
    };
    for (const auto& one : cases) {
        EXPECT_EQ(escapedBytes(one.bytes), one.shown);
    }
}

TEST(EscapedTextTest, AnExcerptIsAtMostEightyBytesOfTheLineAndNeverCutsACharacter) {
    EXPECT_EQ(excerpt(std::string(80, 'x')), std::string(80, 'x'));
    EXPECT_EQ(excerpt(std::string(81, 'x')), std::string(80, 'x') + "...");
    EXPECT_EQ(excerpt(std::string(79, 'x') + "\xc3\xa9" + "yz"), std::string(79, 'x') + "...");
    EXPECT_EQ(excerpt(std::string(78, 'x') + "\xc3\xa9" + "yz"),
              std::string(78, 'x') + "\xc3\xa9...");
    EXPECT_EQ(excerpt(std::string(100000, '\0')).size(), 80u * 4 + 3);
}

// A bad line's message quotes an escaped excerpt, however long or odd the line.
TEST(EscapedTextTest, ABadEntrysMessageQuotesAnExcerpt) {
    const std::string line = std::string("\0", 1) + std::string(40000, 'x');
    try {
        EntryReader reader(line);
        (void)reader.action();
        FAIL() << "no error";
    } catch (const EntryReadError& error) {
        const std::string message = error.what();
        EXPECT_EQ(message, "The schedule entry \"\\x00" + std::string(79, 'x') +
                               "...\" has no action field");
    }
}

} // namespace
} // namespace lullmark
