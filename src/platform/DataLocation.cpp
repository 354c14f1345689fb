/*
 * Picks the schedule's folder; the write check is made only for a copy no installer placed.
 */
#include "platform/DataLocation.h"

namespace lullmark {

std::string scheduleFolder(FileStore& files, const std::string& applicationFolder) {
    return !files.installedCopy(applicationFolder) && files.canWriteFolder(applicationFolder)
               ? applicationFolder
               : files.userDataFolder();
}

} // namespace lullmark
