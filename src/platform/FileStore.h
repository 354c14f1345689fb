#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace lullmark {

// How much of a file a read hands over at a time.
inline constexpr std::size_t ReadPieceSize = 64 * 1024;

// A writer's turn at a file, held while it reads the file, changes it and replaces it, so that
// no other writer's change comes in between; given back when destroyed.
class WritersTurn {
public:
    virtual ~WritersTurn() = default;
};

// Whole-file reads and writes of byte strings, and where the user's files may go.
class FileStore {
public:
    virtual ~FileStore() = default;
    // Hands the file's bytes to `take` a piece at a time, in order, so that a large file is never
    // held whole; false when it is missing or cannot be read (some pieces may have come by then).
    virtual bool readPieces(const std::string& path,
                            const std::function<void(std::string_view)>& take) = 0;
    // The file's size in bytes, or nothing when it is missing or cannot be read.
    virtual std::optional<std::uint64_t> sizeOf(const std::string& path) = 0;
    // The file's bytes, or nothing when it is missing or cannot be read.
    std::optional<std::string> readAll(const std::string& path) {
        std::string bytes;
        if (!readPieces(path, [&bytes](std::string_view piece) { bytes.append(piece); })) {
            return std::nullopt;
        }
        return bytes;
    }
    // True when nothing by that name is there: a read that fails then means no file yet, not a
    // file that cannot be read.
    virtual bool missing(const std::string& path) = 0;
    // Waits a little for this file's writers' turn, which every program writing it takes, and
    // gives it; nothing, with the reason in `why`, when another writer keeps it or it cannot be
    // had.
    virtual std::unique_ptr<WritersTurn> takeWritersTurn(const std::string& path,
                                                         std::string& why) = 0;
    // Replaces the file so that it holds either its old content or `bytes`, whole, whatever
    // happens; a missing folder is created first. Returns the reason on failure.
    virtual std::optional<std::string> replace(const std::string& path,
                                               const std::string& bytes) = 0;
    // True when this user may create and replace files in the folder.
    virtual bool canWriteFolder(const std::string& folder) = 0;
    // True when an installer placed the program in this folder and marked it so.
    virtual bool installedCopy(const std::string& applicationFolder) = 0;
    // The program's own folder among the user's data, which may not exist yet.
    virtual std::string userDataFolder() = 0;
};

} // namespace lullmark
