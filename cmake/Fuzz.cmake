# LULLMARK_FUZZ: the readers of outside input built as libFuzzer targets (fuzz_<what>), and the
# core they read with instrumented for them. Needs Clang. Without it, the same targets replay
# their corpora as ordinary tests.
option(LULLMARK_FUZZ "Build the fuzz targets of the readers (Clang with libFuzzer)" OFF)

if(LULLMARK_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "LULLMARK_FUZZ needs Clang, for example -DCMAKE_CXX_COMPILER=clang++-14")
    endif()
    set(fuzz_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
    target_compile_options(lullmark_core PRIVATE -fsanitize=fuzzer-no-link ${fuzz_sanitizers})
    target_link_options(lullmark_core INTERFACE ${fuzz_sanitizers})
    if(NOT LULLMARK_BUILD_TESTS)
        enable_testing()
        add_subdirectory(tests/fuzz)
    endif()
endif()
