#include "schedule/ScheduleEntry.h"

#include "platform/AsciiText.h"

namespace lullmark {
namespace {

// The number the error report gives a read past the end of an entry.
constexpr int MissingPieceError = 9;

} // namespace

std::string composeActionText(PowerAction action, bool force, bool runOnce) {
    std::string text = force ? "Force " : "";
    text.append(actionWord(action));
    text.append(runOnce ? "-Repeat NO" : "-Repeat YES");
    return text;
}

std::string composeEntry(std::string_view hour, std::string_view minute, std::string_view meridiem,
                         std::string_view actionText, std::string_view day) {
    std::string line;
    line.reserve(hour.size() + minute.size() + meridiem.size() + actionText.size() + day.size() +
                 4);
    line.append(hour).append(":").append(minute).append(" ").append(meridiem);
    line.append("-").append(actionText).append("-").append(day);
    return line;
}

EntryReader::EntryReader(std::string_view line)
    : line_(line)
    , fields_(splitAt(line, "-"))
    , timeText_(replaceAll(fields_.front(), " ", ":"))
    , pieces_(splitAt(timeText_, ":")) {}

std::string_view EntryReader::field(std::size_t index, const char* name) const {
    if (index >= fields_.size()) {
        throw EntryReadError(MissingPieceError, "The schedule entry \"" + std::string(line_) +
                                                    "\" has no " + name + " field");
    }
    return fields_[index];
}

std::string_view EntryReader::piece(std::size_t index, const char* name) const {
    if (index >= pieces_.size()) {
        throw EntryReadError(MissingPieceError, "The schedule entry \"" + std::string(line_) +
                                                    "\" has no " + name + " in its time");
    }
    return pieces_[index];
}

} // namespace lullmark
