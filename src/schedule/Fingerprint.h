#pragma once

#include <cstdint>
#include <string_view>

namespace lullmark {

// What a file held, told apart cheaply from what it holds now: its size and a 64-bit FNV-1a hash
// of its bytes, taken a piece at a time.
class Fingerprint {
public:
    void take(std::string_view bytes) {
        size_ += bytes.size();
        for (const char c : bytes) {
            hash_ = (hash_ ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        }
    }
    bool operator==(const Fingerprint&) const = default;

private:
    std::uint64_t size_ = 0;
    std::uint64_t hash_ = 14695981039346656037ull;
};

} // namespace lullmark
