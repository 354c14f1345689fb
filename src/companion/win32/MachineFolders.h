#pragma once

#include "companion/win32/FolderCalls.h"
#include "companion/win32/ServiceInstall.h"
#include "platform/FileStore.h"

#include <string>

namespace lullmark {

// Who may do what in the machine's folders, as security descriptor strings. The folder itself
// is the system's: the administrators and the system change it, the service writes its log and
// lock there, users read. In its Schedule folder users may create, change and delete files, but
// neither make folders nor delete, rename or replace the folder itself; the service's SID gets
// what users get, for the write-restricted service.
std::string machineFolderRights();
std::string scheduleFolderRights();

// Makes %ProgramData%\Lullmark (`machine`) and its Schedule folder, each only where none is; one
// already there is taken only when it is a real folder owned by the system, the administrators
// or `installer`, and its rights are then set through a handle opened without following a link.
// A schedule and a record of served minutes left directly in `machine` by an earlier version
// move into Schedule (read and written through `asUsers`, with a user's rights); the lock file
// that windows take is made, and a file of the service's own there that someone else left is
// removed first. Anything refused names the folder and says what to do.
ServiceOutcome prepareMachineFolders(FolderCalls& calls, FileStore& asUsers,
                                     const std::string& machine, const std::string& installer);

} // namespace lullmark
