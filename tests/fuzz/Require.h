#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace lullmark::fuzz {

// A broken promise of a reader: the input is reported as a crash and kept by the fuzzer.
inline void require(bool holds, std::string_view promise) {
    if (!holds) {
        std::fprintf(stderr, "broken: %.*s\n", static_cast<int>(promise.size()), promise.data());
        std::abort();
    }
}

} // namespace lullmark::fuzz
