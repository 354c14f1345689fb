#pragma once

#include <functional>

namespace lullmark {

// The smallest factor, from the design's own (1) up in small steps, by which the design's
// distances grow so that every caption fits in the desktop's font; the largest tried where none
// does.
double fittingScale(const std::function<bool(double factor)>& captionsFit);

} // namespace lullmark
