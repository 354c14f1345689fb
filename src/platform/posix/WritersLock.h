#pragma once

#include "platform/FileStore.h"

#include <memory>
#include <string>

namespace lullmark {

// The writers' turn at a file: an exclusive lock on "lullmark-writers.lock" beside it, which the
// system gives back when its holder ends, however it ends. Where no lock file may be made (a
// folder other users may change, or one this user may not write to) the turn holds no lock: the
// writer still reads before it writes, and a save that cannot be made fails on its own.
std::unique_ptr<WritersTurn> takeWritersLock(const std::string& path, std::string& why);

} // namespace lullmark
