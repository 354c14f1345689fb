// Any line of a schedule, read field by field and ticked over at fixed times: each read gives a
// piece of the line or the designed read error, and the tick either leaves the entry be, carries
// it out, or shows the error report and ends the program. Anything else is a crash.
#include "Require.h"
#include "fakes/Fakes.h"

#include "platform/EscapedText.h"
#include "platform/FileStore.h"
#include "schedule/ScheduleEntry.h"
#include "schedule/SchedulerTick.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace {

using lullmark::EntryReader;
using lullmark::fuzz::require;

// The number the error report gives a read past the end of an entry.
constexpr int MissingPieceError = 9;

// Midnight on a Sunday, noon on a Wednesday, 10:30 PM on a Saturday.
constexpr std::array<lullmark::LocalTime, 3> FixedTimes{{
    {.hour = 0, .minute = 0, .weekday = 1},
    {.hour = 12, .minute = 5, .weekday = 4},
    {.hour = 22, .minute = 30, .weekday = 7},
}};

class MemoryFileStore : public lullmark::FileStore {
public:
    bool readPieces(const std::string& path,
                    const std::function<void(std::string_view)>& take) override {
        const auto file = files.find(path);
        if (file == files.end()) {
            return false;
        }
        take(file->second);
        return true;
    }
    std::optional<std::uint64_t> sizeOf(const std::string& path) override {
        const auto file = files.find(path);
        return file == files.end() ? std::nullopt
                                   : std::optional<std::uint64_t>(file->second.size());
    }
    std::optional<std::string> replace(const std::string& path, const std::string& text) override {
        files[path] = text;
        return std::nullopt;
    }
    bool missing(const std::string& path) override { return !files.contains(path); }
    std::unique_ptr<lullmark::WritersTurn> takeWritersTurn(const std::string&,
                                                           std::string&) override {
        return std::make_unique<lullmark::WritersTurn>();
    }
    bool canWriteFolder(const std::string&) override { return true; }
    bool installedCopy(const std::string&) override { return false; }
    std::string userDataFolder() override { return "data"; }

    std::map<std::string, std::string> files;
};

bool isMailLink(std::string_view link) {
    constexpr std::string_view Allowed = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                         "0123456789-._~%:@?=&";
    return link.starts_with("mailto:") && link.find_first_not_of(Allowed) == std::string::npos;
}

// One tick over a schedule of this one line.
void tickOver(const std::string& line, const lullmark::LocalTime& now) {
    namespace fakes = lullmark::fakes;
    fakes::EventYield yield;
    fakes::SettingsStore settings;
    fakes::PowerSystem power;
    fakes::Clock clock;
    fakes::MessageBoxes boxes;
    fakes::Launcher launcher;
    MemoryFileStore files;
    lullmark::ScheduleList list;
    list.add(line);
    lullmark::ScheduleFile file(files, yield, "folder");
    lullmark::ScheduledDispatch dispatch(list, file, settings, power);
    lullmark::ErrorReport report(boxes, launcher);
    boxes.answers = {lullmark::Answer::Yes};
    clock.time = now;
    lullmark::ServedRecord served(files, "folder");
    lullmark::WarnedRecord warned(files, "folder");
    lullmark::SchedulerTick tick(list, clock, yield, dispatch, report, boxes, served, warned);
    tick.TimerData_Timer();
    tick.TimerData_Timer();

    if (!boxes.shown.empty()) {
        require(boxes.shown.size() == 1, "one error report for the line, however many ticks");
        require(power.calls.empty(), "an entry that cannot be read is not carried out");
        require(boxes.shown.front().prompt.find(lullmark::excerpt(line)) != std::string::npos,
                "the report names the entry");
        require(launcher.urls.size() == 1 && isMailLink(launcher.urls.front()),
                "the mail link holds no byte that could end or change it");
    }
    require(list.count() <= 1, "a tick adds nothing");
}

bool inLine(std::string_view line, std::string_view piece) {
    return piece.empty() || line.find(piece) != std::string_view::npos;
}

// Each piece the reader gives is a piece of the line, or its read is the designed error.
void readOrDesignedError(const std::string& line, const EntryReader& reader,
                         std::string_view (EntryReader::*read)() const) {
    try {
        require(inLine(line, (reader.*read)()), "a piece is a piece of its line");
    } catch (const lullmark::EntryReadError& error) {
        require(error.number() == MissingPieceError, "a missing piece is read error 9");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    const EntryReader reader(line);
    for (const auto read : lullmark::EntryParts) {
        readOrDesignedError(line, reader, read);
    }
    for (const lullmark::LocalTime& now : FixedTimes) {
        tickOver(line, now);
    }
    return 0;
}
