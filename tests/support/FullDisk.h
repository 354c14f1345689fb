#pragma once

#include <cstddef>
#include <string>

namespace lullmark::testing {

// A small tmpfs mounted on an existing folder, which the test fills once its own files are there:
// from then on every write there fails for want of space. Unmounted with the object, whatever
// happened meanwhile. Mounting needs root (or the right to mount).
class FullDisk {
public:
    explicit FullDisk(std::string folder);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool mounted() const { return mounted_; }
    // True when mounting was not allowed, a reason to skip rather than to fail.
    bool refused() const { return refused_; }
    // Why nothing was mounted.
    const std::string& failure() const { return failure_; }
    // Takes up the space that is left but `roomLeft` bytes, with a file named "filler".
    bool fill(std::size_t roomLeft = 0);

private:
    std::string folder_;
    bool mounted_ = false;
    bool refused_ = false;
    std::string failure_;
};

} // namespace lullmark::testing
