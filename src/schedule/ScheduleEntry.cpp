/*
 * Composes schedule lines and takes them apart again. A composed line has four fields divided by
 * hyphens: time, action, repeat and day; the time is cut further at spaces and colons. The reader
 * makes both cuts once, when constructed, and finds fault only when a part is asked for, by
 * throwing. entryFault asks for the parts in turn and returns the first complaint as text.
 */
#include "schedule/ScheduleEntry.h"

#include "platform/EscapedText.h"

namespace lullmark {
namespace {

// The number the error report gives a read past the end of an entry.
constexpr int MissingPieceError = 9;

// A plain loop: string_view::find calls the C library for each character, which on Windows costs
// more than the rest of reading an entry, and a tick reads every entry.
bool isOneOf(char c, std::string_view separators) {
    for (const char separator : separators) {
        if (c == separator) {
            return true;
        }
    }
    return false;
}

} // namespace

std::string composeActionText(PowerAction action, bool force, bool runOnce) {
    std::string text = force ? "Force " : "";
    text.append(actionWord(action));
    // The hyphen here also divides fields, so the action and the repeat text are read back as two
    // of them.
    text.append(runOnce ? "-Repeat NO" : "-Repeat YES");
    return text;
}

std::string composeEntry(std::string_view hour, std::string_view minute, std::string_view meridiem,
                         std::string_view actionText, std::string_view day) {
    std::string line;
    // The 4 is for the separators: one colon, one space and two hyphens.
    line.reserve(hour.size() + minute.size() + meridiem.size() + actionText.size() + day.size() +
                 4);
    // Hour "5", minute "05", "PM", action text "Reboot-Repeat NO" and day "Sunday" give "5:05
    // PM-Reboot-Repeat NO-Sunday".
    line.append(hour).append(":").append(minute).append(" ").append(meridiem);
    line.append("-").append(actionText).append("-").append(day);
    return line;
}

// The time pieces are cut from the first field, so fields_ must be declared before pieces_ in the
// class: members are initialised in the order of declaration, not of this list.
EntryReader::EntryReader(std::string_view line)
    : line_(line)
    , fields_(cut<4>(line, "-"))
    , pieces_(cut<3>(fields_.kept[0], " :")) {}

template <std::size_t Kept>
EntryReader::Cut<Kept> EntryReader::cut(std::string_view text, std::string_view separators) {
    Cut<Kept> result;
    std::size_t start = 0;
    // Goes one step past the last character, where the end acts as a separator and closes the last
    // part. Empty text therefore gives one empty part, and the first field always exists.
    for (std::size_t at = 0; at <= text.size(); ++at) {
        if (at < text.size() && !isOneOf(text[at], separators)) {
            continue;
        }
        // Parts beyond Kept are counted but not stored. Separators side by side enclose an empty
        // part: "5: 05 PM" counts four pieces and keeps "5", "" and "05".
        if (result.count < Kept) {
            result.kept[result.count] = text.substr(start, at - start);
        }
        ++result.count;
        start = at + 1;
    }
    return result;
}

void EntryReader::refuseTooLong() const {
    // Tested at each read and not in the constructor, so a reader can be made for a line of any
    // length. A line of exactly the limit passes.
    if (line_.size() > LongestEntryBytes) {
        throw EntryReadError(MissingPieceError, "The schedule entry \"" + excerpt(line_) +
                                                    "\" is longer than " +
                                                    std::to_string(LongestEntryBytes) + " bytes");
    }
}

std::string_view EntryReader::field(std::size_t index, const char* name) const {
    refuseTooLong();
    // The count can be larger than the number of fields kept, so the index must also be below 4.
    if (index >= fields_.count) {
        throw EntryReadError(MissingPieceError, "The schedule entry \"" + excerpt(line_) +
                                                    "\" has no " + name + " field");
    }
    return fields_.kept[index];
}

std::string_view EntryReader::piece(std::size_t index, const char* name) const {
    refuseTooLong();
    // A time of "5:05" has two pieces, so asking for index 2 throws. As with the fields, the index
    // must stay within what is kept, here below 3.
    if (index >= pieces_.count) {
        throw EntryReadError(MissingPieceError, "The schedule entry \"" + excerpt(line_) +
                                                    "\" has no " + name + " in its time");
    }
    return pieces_.kept[index];
}

std::optional<std::string> entryFault(std::string_view line) {
    try {
        const EntryReader reader(line);
        // Each part is read only to see whether it throws, and its value is dropped.
        for (const auto part : EntryParts) {
            (void)(reader.*part)();
        }
    } catch (const EntryReadError& error) {
        return error.what();
    }
    return std::nullopt;
}

} // namespace lullmark
