#pragma once

#include "platform/FileStore.h"

#include <string>

namespace lullmark {

// The folder that keeps the schedule: the program's own folder while the user may write there
// (a copy built or unpacked by the user), otherwise the user's data folder (an installed copy).
std::string scheduleFolder(FileStore& files, const std::string& applicationFolder);

} // namespace lullmark
