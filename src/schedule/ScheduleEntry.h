#pragma once

#include "power/PowerAction.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lullmark {

// The action field and repeat suffix as the editor writes them: "Force Reboot-Repeat YES".
std::string composeActionText(PowerAction action, bool force, bool runOnce);
// hour ":" minute " " meridiem "-" action text "-" day.
std::string composeEntry(std::string_view hour, std::string_view minute, std::string_view meridiem,
                         std::string_view actionText, std::string_view day);

// The longest line read as an entry: the longest the editor writes is under 60 bytes, and a
// longer line is reported, never read.
inline constexpr std::size_t LongestEntryBytes = 4096;

// A read of a field or piece that the entry does not have.
class EntryReadError : public std::runtime_error {
public:
    EntryReadError(int number, const std::string& description)
        : std::runtime_error(description)
        , number_(number)
        , description_(description) {}
    int number() const { return number_; }
    // The whole description: what() stops at the first NUL byte of the entry.
    const std::string& description() const { return description_; }

private:
    int number_;
    std::string description_;
};

// A schedule line taken apart the way the readers do: fields at every "-", and the time field
// cut at every blank or ":" into hour, minute and meridiem. Views into the line it was made from;
// the scheduler reads every line each tick, so it keeps only the pieces it can be asked for and
// how many there were, and never goes to the heap. A line too long to be an entry has no part.
class EntryReader {
public:
    explicit EntryReader(std::string_view line);
    EntryReader(const EntryReader&) = delete;
    EntryReader& operator=(const EntryReader&) = delete;

    std::string_view time() const { return field(0, "time"); }
    std::string_view action() const { return field(1, "action"); }
    std::string_view repeat() const { return field(2, "repeat"); }
    std::string_view day() const { return field(3, "day"); }
    std::string_view hour() const { return piece(0, "hour"); }
    std::string_view minute() const { return piece(1, "minute"); }
    std::string_view meridiem() const { return piece(2, "AM/PM"); }

private:
    void refuseTooLong() const;
    std::string_view field(std::size_t index, const char* name) const;
    std::string_view piece(std::size_t index, const char* name) const;

    // The first pieces of a text cut at the separators, and how many pieces there are in all.
    template <std::size_t Kept> struct Cut {
        std::array<std::string_view, Kept> kept;
        std::size_t count = 0;
    };
    template <std::size_t Kept>
    static Cut<Kept> cut(std::string_view text, std::string_view separators);

    std::string_view line_;
    Cut<4> fields_;
    Cut<3> pieces_;
};

// Every field and time piece a reader can be asked for, in the order the schedule's check asks
// for them (whether it is due, then what to do), so that a line lacking several is named by the
// same fault wherever it is read.
inline constexpr std::array<std::string_view (EntryReader::*)() const, 7> EntryParts{
    &EntryReader::day,  &EntryReader::hour,   &EntryReader::minute, &EntryReader::meridiem,
    &EntryReader::time, &EntryReader::action, &EntryReader::repeat};

// What an entry lacks for the check to read it whole ("... has no day field"), or nothing.
std::optional<std::string> entryFault(std::string_view line);

} // namespace lullmark
