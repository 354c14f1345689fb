# The Windows cross build with mingw-w64, shared by the two toolchain files, which set
# LULLMARK_MINGW_TRIPLE first. Posix threads (the win32 thread model has no std::thread) and a
# static runtime, so that every .exe runs without the mingw DLLs beside it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${LULLMARK_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LULLMARK_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${LULLMARK_MINGW_TRIPLE}-windres)
set(CMAKE_MC_COMPILER ${LULLMARK_MINGW_TRIPLE}-windmc)

set(CMAKE_FIND_ROOT_PATH /usr/${LULLMARK_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
