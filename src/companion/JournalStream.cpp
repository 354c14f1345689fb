#include "companion/JournalStream.h"

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace lullmark {

// systemd names the journal's stream as "device:inode"; a program started from a service's
// child inherits the variable with its standard error somewhere else.
bool standardErrorIsJournal() {
    const char* stream = std::getenv("JOURNAL_STREAM");
    struct stat errors {};
    if (!stream || ::fstat(STDERR_FILENO, &errors) != 0) {
        return false;
    }
    const std::string own = std::to_string(errors.st_dev) + ":" + std::to_string(errors.st_ino);
    return own == stream;
}

} // namespace lullmark
