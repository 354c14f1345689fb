#pragma once

#include "platform/EventYield.h"
#include "platform/FileStore.h"
#include "schedule/Fingerprint.h"
#include "schedule/ScheduleList.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lullmark {

// The file's bytes for these lines: each line and CR LF, the text's leading spaces dropped,
// and one more CR LF.
std::string encodeSchedule(const std::vector<std::string>& lines, EventYield& yield);
// The lines of a schedule file: a line ends at CR LF, at a lone LF or at a lone CR (a file edited
// by hand), and a last piece without a line end is a line too; lines are trimmed of spaces and
// blank ones skipped.
std::vector<std::string> decodeSchedule(std::string_view bytes, EventYield& yield);

// Decodes a schedule file as its bytes come in, in pieces cut anywhere, and takes its fingerprint.
// Of a line longer than any entry, only the start is kept, which still reads as too long. Given
// a text order, it checks each line against the one before as it comes, while both are still in
// the processor's cache, instead of in a second pass over all of them.
class ScheduleDecoder {
public:
    explicit ScheduleDecoder(EventYield& yield, const TextOrder* order = nullptr)
        : yield_(yield)
        , order_(order) {}

    void take(std::string_view bytes);
    std::vector<std::string> finish();
    const Fingerprint& fingerprint() const { return fingerprint_; }
    // Whether no line came before the one above it in the order given (true without one).
    bool inOrder() const { return inOrder_; }

private:
    void keep(std::string_view bytes);
    void addLine(std::string_view line);

    EventYield& yield_;
    const TextOrder* order_;
    bool inOrder_ = true;
    std::string unfinished_;   // the start of a line whose end has not come yet
    bool afterReturn_ = false; // the last line ended at a CR, which an LF may complete
    std::vector<std::string> lines_;
    Fingerprint fingerprint_;
};

// How a save ended: true when the file now holds the list, otherwise the reason it does not.
struct SaveOutcome {
    std::optional<std::string> failure;
    operator bool() const { return !failure; }
};

// What a read of the schedule found: its lines (in the file's order, or put in a list's order),
// and the file's fingerprint; none of either when there was no file that could be read.
struct ScheduleRead {
    OrderedLines lines;
    std::optional<Fingerprint> fingerprint;
};

// One writer's change of the schedule: a line added, or one copy or every copy of it taken out.
struct LineChange {
    enum class Kind { Add, RemoveOne, RemoveEvery };
    Kind kind;
    std::string line;
};

// What becomes of a change that could not be saved: the editor's stays in the list and goes
// into the next save; the scheduler's is undone.
enum class IfNotSaved { KeepForNextSave, Undo };

// "rebootdata.qv" in the program's folder, the copy of the schedule that outlives the program,
// which several programs may change: a window, the service, another window, an editor.
class ScheduleFile {
public:
    ScheduleFile(FileStore& files, EventYield& yield, std::string folder);

    const std::string& path() const { return path_; }
    // Adds the file's lines to the list; a missing or unreadable file adds nothing.
    void GetFileData(ScheduleList& list);
    // The same with the lines read already (ahead, on a thread of its own).
    void GetFileData(ScheduleList& list, ScheduleRead read);
    // The file as it is now. Something other than a regular file in its place is told on
    // standard error.
    ScheduleRead read();
    // The same with the lines put in this order: sorted only when they are not in it already.
    ScheduleRead read(const TextOrder& order);
    // Brings the list up to the file when the file changed since this object last read or wrote
    // it, keeping the changes not saved yet; true when the list was read again.
    bool refresh(ScheduleList& list);
    // Whether the last read or save found a file that could be read.
    bool found() const { return known_ && *known_; }
    // Makes the next refresh read the file again, changed or not.
    void forget() { known_.reset(); }
    // Saves one change the way every writer does: in the writers' turn, the file is read afresh,
    // this change (and any kept from a failed save) is made to what it holds, and the result is
    // written; the list then shows the file. On failure the file stays whole, the list keeps or
    // undoes the change as asked, and one line goes to standard error.
    SaveOutcome save(ScheduleList& list, LineChange change, IfNotSaved ifNotSaved);
    // Replaces the file with the list. On failure the old file stays whole and one line goes
    // to standard error.
    SaveOutcome SetFileData(const ScheduleList& list);
    // What a box tells the user of a save that failed.
    std::string failureText(const SaveOutcome& outcome) const;

private:
    ScheduleRead readWith(EventYield& yield, const TextOrder* order = nullptr);
    std::optional<Fingerprint> fingerprintNow();
    // Writes the file as it is now with every unsaved change made, in the writers' turn: the
    // lines written, in this order, or the reason it could not be done.
    std::variant<OrderedLines, std::string> saveUnsaved(const TextOrder& order);
    SaveOutcome told(std::optional<std::string> failure) const;

    FileStore& files_;
    EventYield& yield_;
    std::string path_;
    // What the file was when last read or written here; nothing before the first read.
    std::optional<std::optional<Fingerprint>> known_;
    std::vector<LineChange> unsaved_;
};

} // namespace lullmark
