# 64-bit Windows; its programs and tests run here under Wine (wine64).
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(LULLMARK_MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)

if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
    set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/wine)
endif()
