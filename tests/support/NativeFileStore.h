#pragma once

// The file store that the program uses on this platform, for tests that go to the real disk.
#ifdef _WIN32
#include "platform/win32/Win32FileStore.h"
#else
#include "platform/qt/QtFileStore.h"
#endif

namespace lullmark::testing {

#ifdef _WIN32
using NativeFileStore = Win32FileStore;
#else
using NativeFileStore = QtFileStore;
#endif

} // namespace lullmark::testing
