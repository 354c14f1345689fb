# 32-bit Windows, the program's own architecture. It builds here but cannot run: this kernel
# has no 32-bit execution, so its tests are run only where a 32-bit Wine or Windows is at hand.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(LULLMARK_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
