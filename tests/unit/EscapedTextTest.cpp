#include "platform/EscapedText.h"
#include "schedule/ScheduleEntry.h"

#include <gtest/gtest.h>

#include <string>

namespace lullmark {
namespace {

TEST(EscapedTextTest, AnExcerptShowsAtMostEightyBytesAndNeverCutsACharacterOrAnEscape) {
    EXPECT_EQ(excerpt(std::string(80, 'x')), std::string(80, 'x'));
    EXPECT_EQ(excerpt(std::string(81, 'x')), std::string(80, 'x') + "...");
#ifndef _WIN32 // where text is UTF-8; on Windows each byte is a character of the code page
    EXPECT_EQ(excerpt(std::string(79, 'x') + "\xc3\xa9" + "yz"), std::string(79, 'x') + "...");
    EXPECT_EQ(excerpt(std::string(78, 'x') + "\xc3\xa9" + "yz"),
              std::string(78, 'x') + "\xc3\xa9...");
#endif
    EXPECT_EQ(excerpt(std::string(100000, '\0')), [] {
        std::string twenty;
        for (int i = 0; i < 20; ++i) {
            twenty += "\\x00";
        }
        return twenty + "...";
    }());
    EXPECT_EQ(excerpt(std::string(78, 'x') + "\x1b[2J"), std::string(78, 'x') + "...");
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
        EXPECT_EQ(message, "The schedule entry \"\\x00" + std::string(76, 'x') +
                               "...\" is longer than 4096 bytes");
    }
}

} // namespace
} // namespace lullmark
