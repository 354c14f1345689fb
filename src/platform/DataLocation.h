#pragma once

#include "platform/FileStore.h"

#include <string>

namespace lullmark {

// The folder that keeps the schedule. An installed copy keeps it in the data folder whoever runs
// it (an administrator or the system may write into the program's folder, and must still find the
// user's schedule); a copy no installer placed keeps it beside itself while that folder can be
// written, and otherwise in the data folder too.
std::string scheduleFolder(FileStore& files, const std::string& applicationFolder);

} // namespace lullmark
