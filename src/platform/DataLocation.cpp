#include "platform/DataLocation.h"

namespace lullmark {

std::string scheduleFolder(FileStore& files, const std::string& applicationFolder) {
    return files.canWriteFolder(applicationFolder) ? applicationFolder : files.userDataFolder();
}

} // namespace lullmark
