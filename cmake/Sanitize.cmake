# LULLMARK_SANITIZE: every target built with AddressSanitizer and UndefinedBehaviorSanitizer, and
# the first fault ends the process. CTest runs the tests with the leak suppressions of the system
# libraries we link but do not own.
option(LULLMARK_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(LULLMARK_SANITIZE)
    if(MSVC)
        message(FATAL_ERROR "LULLMARK_SANITIZE needs GCC or Clang")
    endif()
    set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
    add_compile_options(${sanitizers} -fno-omit-frame-pointer)
    add_link_options(${sanitizers})

    set(suppressions ${CMAKE_CURRENT_LIST_DIR}/lsan-suppressions.txt)
    set(LULLMARK_ASAN_OPTIONS "detect_leaks=1:abort_on_error=1:strict_init_order=1")
    set(sanitizer_environment ${CMAKE_BINARY_DIR}/SanitizerEnvironment.cmake)
    file(WRITE ${sanitizer_environment}
        "set(ENV{ASAN_OPTIONS} \"${LULLMARK_ASAN_OPTIONS}\")\n"
        "set(ENV{UBSAN_OPTIONS} \"print_stacktrace=1:halt_on_error=1\")\n"
        "set(ENV{LSAN_OPTIONS} \"suppressions=${suppressions}:print_suppressions=0\")\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${sanitizer_environment})
endif()
