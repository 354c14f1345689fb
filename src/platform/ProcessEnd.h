#pragma once

namespace lullmark {

// Ends the program at once: no further handler runs.
class ProcessEnd {
public:
    virtual ~ProcessEnd() = default;
    virtual void endNow() = 0;
};

} // namespace lullmark
