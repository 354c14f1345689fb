#pragma once

#include <cstdint>
#include <streambuf>
#include <string>

namespace lullmark {

// A log file kept to a bounded size: each whole line is appended with the local time in front,
// and once the file has reached the limit it becomes "<name>.old" (replacing the one before)
// and a new file begins with the next line. The file is opened for each line, so that it can be
// read, moved or deleted while the program runs; a line that cannot be written is lost, never the
// program.
class LogFile : public std::streambuf {
public:
    LogFile(std::string path, std::uint64_t limitBytes);

protected:
    int_type overflow(int_type c) override;

private:
    void writeLine();

    std::string path_;
    std::uint64_t limit_;
    std::string line_;
};

} // namespace lullmark
