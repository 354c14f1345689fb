/*
 * Turns schedule lines into a file's bytes and back, and keeps that file and a ScheduleList in
 * step while other programs may write the file too. Bytes read go piece by piece through
 * ScheduleDecoder, which yields lines and a fingerprint; known_ holds the fingerprint last noted,
 * so refresh can tell whether the file changed. A save queues its change in unsaved_, makes the
 * queued changes to a fresh read, writes the result and then brings the list up to it. Changes
 * kept after a failed save wait in unsaved_, and refresh makes them again to what it reads.
 */
#include "schedule/ScheduleFile.h"

#include "platform/AsciiText.h"
#include "platform/Diagnostics.h"
#include "platform/NoEvents.h"
#include "platform/Product.h"
#include "platform/RegularFile.h"
#include "schedule/ScheduleEntry.h"

#include <algorithm>

namespace lullmark {
namespace {

constexpr std::string_view LineEnd = "\r\n";
constexpr std::string_view FileName = "rebootdata.qv";
// One byte more than an entry may have, so that what is kept of a longer line is too long still.
constexpr std::size_t KeptLineBytes = LongestEntryBytes + 1;

// A plain loop finds each line's end: find_first_of calls the C library once for every byte,
// which on Windows costs more than all the rest of the decoding.
std::size_t lineEndIn(std::string_view bytes) {
    const auto end =
        std::find_if(bytes.begin(), bytes.end(), [](char c) { return c == '\r' || c == '\n'; });
    return end == bytes.end() ? std::string_view::npos
                              : static_cast<std::size_t>(end - bytes.begin());
}

// True when the lines changed.
bool makeChange(std::vector<std::string>& lines, const LineChange& change) {
    switch (change.kind) {
    case LineChange::Kind::Add:
        lines.push_back(change.line);
        return true;
    case LineChange::Kind::RemoveOne: {
        const auto found = std::find(lines.begin(), lines.end(), change.line);
        // The line may be gone already, taken out by another program; false then lets the save
        // skip the write.
        if (found == lines.end()) {
            return false;
        }
        lines.erase(found);
        return true;
    }
    case LineChange::Kind::RemoveEvery:
        return std::erase(lines, change.line) > 0;
    }
    return false;
}

// The same change made to the list through add and removeAt, so that its observer hears of each
// row. After a removal the row number stays, because the next line has moved into it.
void makeChange(ScheduleList& list, const LineChange& change) {
    if (change.kind == LineChange::Kind::Add) {
        list.add(change.line);
        return;
    }
    for (int row = 0; row < list.count();) {
        if (list.at(row) != change.line) {
            ++row;
            continue;
        }
        list.removeAt(row);
        if (change.kind == LineChange::Kind::RemoveOne) {
            return;
        }
    }
}

} // namespace

std::string encodeSchedule(const std::vector<std::string>& lines, EventYield& yield) {
    std::string text;
    for (std::size_t row = 0; row < lines.size(); ++row) {
        yield.yield();
        text.append(lines[row]).append(LineEnd);
    }
    // Only spaces before the whole text go: {" A", " B"} becomes "A\r\n B\r\n\r\n". Without lines
    // nothing is found, and the result is a single CR LF.
    const auto start = text.find_first_not_of(' ');
    text.erase(0, start == std::string::npos ? text.size() : start);
    text.append(LineEnd);
    return text;
}

std::vector<std::string> decodeSchedule(std::string_view bytes, EventYield& yield) {
    ScheduleDecoder decoder(yield);
    decoder.take(bytes);
    return decoder.finish();
}

void ScheduleDecoder::take(std::string_view bytes) {
    fingerprint_.take(bytes);
    for (auto end = lineEndIn(bytes); end != std::string_view::npos; end = lineEndIn(bytes)) {
        std::string_view line = bytes.substr(0, end);
        const char lineEnd = bytes[end];
        bytes.remove_prefix(end + 1);
        // CR LF may be split between two pieces: after "a\r", a piece "\nb" starts with the LF
        // that completes that line end, not with a line of its own.
        const bool secondHalfOfCrLf = afterReturn_ && lineEnd == '\n' && end == 0;
        afterReturn_ = lineEnd == '\r';
        if (secondHalfOfCrLf) {
            continue;
        }
        if (!unfinished_.empty()) {
            keep(line);
            line = unfinished_;
        }
        addLine(line);
        // Cleared only after addLine has copied the text, since line may be a view into
        // unfinished_.
        unfinished_.clear();
    }
    // Text after the CR means that an LF to come ends this text instead. For "a\rb" and then "\n",
    // a flag still set would swallow the LF and join "b" to the next line.
    if (!bytes.empty()) {
        afterReturn_ = false;
    }
    keep(bytes);
}

void ScheduleDecoder::keep(std::string_view bytes) {
    // What is kept stops at 4097 bytes: with 4000 held and 300 coming, 97 are taken and the rest
    // dropped, so a file without line ends cannot fill the memory.
    const std::size_t room = KeptLineBytes - std::min(unfinished_.size(), KeptLineBytes);
    unfinished_.append(bytes.substr(0, room));
}

std::vector<std::string> ScheduleDecoder::finish() {
    if (!unfinished_.empty()) {
        addLine(unfinished_);
        unfinished_.clear();
    }
    return std::move(lines_);
}

void ScheduleDecoder::addLine(std::string_view line) {
    yield_.yield();
    const auto trimmed = trimSpaces(line.substr(0, KeptLineBytes));
    if (trimmed.empty()) {
        return;
    }
    // Once false, the answer stays false and no more lines are compared. A line equal to the one
    // before it is in order.
    if (inOrder_ && order_ != nullptr && !lines_.empty()) {
        inOrder_ = !order_->less(trimmed, lines_.back());
    }
    lines_.emplace_back(trimmed);
}

ScheduleFile::ScheduleFile(FileStore& files, EventYield& yield, std::string folder)
    : files_(files)
    , yield_(yield)
    , path_(std::move(folder).append(product::PathSeparator).append(FileName)) {}

void ScheduleFile::GetFileData(ScheduleList& list) {
    GetFileData(list, read());
}

void ScheduleFile::GetFileData(ScheduleList& list, ScheduleRead read) {
    // Noted so that the next refresh leaves the list alone until the file differs from this read.
    known_ = read.fingerprint;
    list.addAll(std::move(read.lines));
}

ScheduleRead ScheduleFile::read() {
    return readWith(yield_);
}

ScheduleRead ScheduleFile::read(const TextOrder& order) {
    return readWith(yield_, &order);
}

ScheduleRead ScheduleFile::readWith(EventYield& yield, const TextOrder* order) {
    // Read a piece at a time: a large schedule is never in memory twice.
    ScheduleDecoder decoder(yield, order);
    if (!files_.readPieces(path_, [&decoder](std::string_view piece) { decoder.take(piece); })) {
        if (const auto refusal = notRegularFile(path_)) {
            writeDiagnostic("cannot read the schedule: " + *refusal);
        }
        // No lines and no fingerprint: callers tell a failed read from an empty file by the
        // missing fingerprint.
        return {};
    }
    const Fingerprint fingerprint = decoder.fingerprint();
    std::vector<std::string> lines = decoder.finish();
    if (order == nullptr) {
        // The null order marks the lines as unsorted, so a list that takes them puts them in order
        // itself.
        return {OrderedLines{std::move(lines), nullptr}, fingerprint};
    }
    // Asked only after finish(), which may add a last line without a line end, and that line can
    // be the one out of order.
    return {decoder.inOrder() ? OrderedLines{std::move(lines), order}
                              : putInOrder(std::move(lines), *order),
            fingerprint};
}

// Reads all the bytes but decodes no lines, so an unchanged file costs refresh no list of strings.
std::optional<Fingerprint> ScheduleFile::fingerprintNow() {
    Fingerprint fingerprint;
    if (!files_.readPieces(path_,
                           [&fingerprint](std::string_view piece) { fingerprint.take(piece); })) {
        return std::nullopt;
    }
    return fingerprint;
}

// Neither the read nor the save lets events in: a handler run meanwhile could change the list
// or save, and what was read would then be neither the file's nor the list's.
bool ScheduleFile::refresh(ScheduleList& list) {
    // A file that could not be read last time and still cannot compares equal, nothing to nothing,
    // and leaves the list as it is. After forget() the outer optional is empty and the file is
    // read whatever it holds.
    if (known_ && *known_ == fingerprintNow()) {
        return false;
    }
    NoEvents noEvents;
    ScheduleRead now = readWith(noEvents);
    known_ = now.fingerprint;
    // Made in the order they were asked for, so the list goes on showing changes that the file
    // does not have yet.
    for (const LineChange& change : unsaved_) {
        makeChange(now.lines.lines, change);
    }
    list.replaceAll(std::move(now.lines));
    return true;
}

SaveOutcome ScheduleFile::save(ScheduleList& list, LineChange change, IfNotSaved ifNotSaved) {
    unsaved_.push_back(change);
    auto saved = saveUnsaved(list.order());
    if (auto* failure = std::get_if<std::string>(&saved)) {
        // The list has not been touched so far, so undoing only takes this change off the queue;
        // earlier kept changes stay in it.
        if (ifNotSaved == IfNotSaved::Undo) {
            unsaved_.pop_back();
        } else {
            makeChange(list, change);
        }
        return told(std::move(*failure));
    }
    unsaved_.clear();
    // Row by row where no other writer changed the file, as a view expects; else all anew.
    makeChange(list, change);
    // With A, C in the list and A, B, C in the file, adding D leaves the list at A, C, D against a
    // merged A, B, C, D, so the whole list is replaced.
    if (auto& merged = std::get<OrderedLines>(saved); list.lines() != merged.lines) {
        list.replaceAll(std::move(merged));
    }
    return {};
}

std::variant<OrderedLines, std::string> ScheduleFile::saveUnsaved(const TextOrder& order) {
    std::string why;
    // Held in a local until the function returns, so that the read, the changes and the write
    // below all fall within one turn.
    const auto turn = files_.takeWritersTurn(path_, why);
    if (!turn) {
        return why;
    }
    NoEvents noEvents;
    ScheduleRead now = readWith(noEvents);
    // A missing file counts as an empty schedule and is created by the write; one that is there
    // but gives no fingerprint is refused.
    if (!now.fingerprint && !files_.missing(path_)) {
        return std::string("the schedule there cannot be read, and saving over it would lose it");
    }
    bool changed = false;
    for (const LineChange& change : unsaved_) {
        // makeChange stands left of the || because it must run for every change; the other way
        // round, the first success would skip the rest.
        changed = makeChange(now.lines.lines, change) || changed;
    }
    OrderedLines merged = putInOrder(std::move(now.lines.lines), order);
    // Nothing to write, as when the line to remove was gone already; the merged lines still go
    // back, so the list catches up with the file.
    if (!changed) {
        known_ = now.fingerprint;
        return merged;
    }
    const std::string bytes = encodeSchedule(merged.lines, noEvents);
    if (auto failure = files_.replace(path_, bytes)) {
        return *failure;
    }
    // Taken from the bytes just written, so that the next refresh does not mistake this save for
    // another program's.
    Fingerprint written;
    written.take(bytes);
    known_ = written;
    return merged;
}

std::string ScheduleFile::failureText(const SaveOutcome& outcome) const {
    return "The schedule could not be saved to " + path_ + "\r\n" + outcome.failure.value_or("");
}

SaveOutcome ScheduleFile::SetFileData(const ScheduleList& list) {
    // The encoding yields to events, and a handler may change the list meanwhile (and save it
    // itself): what was read across such a change is neither list, so encode again.
    std::string bytes;
    std::uint64_t encoded = 0;
    do {
        encoded = list.changes();
        bytes = encodeSchedule(list.lines(), yield_);
    } while (list.changes() != encoded);
    return told(files_.replace(path_, bytes));
}

SaveOutcome ScheduleFile::told(std::optional<std::string> failure) const {
    if (failure) {
        writeDiagnostic("could not save the schedule to " + path_ + ": " + *failure);
    }
    return {std::move(failure)};
}

} // namespace lullmark
