#pragma once

#include <string>

namespace lullmark {

// The lock files of a schedule lie beside it, so that whoever finds the same schedule (in any
// environment: a session, su, cron, ssh) finds the same locks.
std::string lockFileBeside(const std::string& scheduleFolder, const char* name);

// Opens the lock file for reading and writing, made for this user alone if it is missing; -1 with
// the reason in `why` when it cannot be. Only a folder of this user's own that no one else may
// write takes lock files: another user could otherwise make, hold or replace them.
int openLockFile(const std::string& path, std::string& why);

} // namespace lullmark
