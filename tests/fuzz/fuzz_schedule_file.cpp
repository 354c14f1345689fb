// Any bytes as a schedule file: the lines read from them, written and read again, are the same
// lines; the written text ends with CR LF, and each of its lines reads back as itself.
#include "Require.h"
#include "fakes/Fakes.h"

#include "schedule/ScheduleFile.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using lullmark::fuzz::require;
    lullmark::fakes::EventYield yield;
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    const std::vector<std::string> lines = lullmark::decodeSchedule(bytes, yield);
    const std::string written = lullmark::encodeSchedule(lines, yield);
    require(written.ends_with("\r\n"), "the written text ends with CR LF");
    require(lullmark::decodeSchedule(written, yield) == lines, "what was read reads back whole");

    std::size_t at = 0;
    for (const std::string& line : lines) {
        require(!line.empty(), "no blank line is read");
        const std::string own = line + "\r\n";
        require(written.compare(at, own.size(), own) == 0, "each line is written as it was read");
        require(lullmark::decodeSchedule(own, yield) == std::vector<std::string>{line},
                "a written line reads back as itself");
        at += own.size();
    }
    require(written.substr(at) == "\r\n", "one more CR LF ends the text");
    return 0;
}
