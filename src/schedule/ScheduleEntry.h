#pragma once

#include "power/PowerAction.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lullmark {

// The action field and repeat suffix as the editor writes them: "Force Reboot-Repeat YES".
std::string composeActionText(PowerAction action, bool force, bool runOnce);
// hour ":" minute " " meridiem "-" action text "-" day.
std::string composeEntry(std::string_view hour, std::string_view minute, std::string_view meridiem,
                         std::string_view actionText, std::string_view day);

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
// cut at every blank or ":" into hour, minute and meridiem. Views into the line it was made from.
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
    std::string_view field(std::size_t index, const char* name) const;
    std::string_view piece(std::size_t index, const char* name) const;

    std::string_view line_;
    std::vector<std::string_view> fields_;
    std::string timeText_;
    std::vector<std::string_view> pieces_;
};

} // namespace lullmark
