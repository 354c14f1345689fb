#pragma once

#include <functional>
#include <span>

namespace lullmark {

// Whether a caption shows whole when the design's distances grow by the factor.
using CaptionFit = std::function<bool(double factor)>;

// The smallest factor, from the design's own (1) up in steps of 1/32, by which the design's
// distances grow so that every caption fits in the desktop's font; the largest tried (4) where
// none does.
double fittingScale(const CaptionFit& captionsFit);

// The same for captions told one by one, each of which, once it fits, fits at every larger
// factor too: each caption is tried from the factor the captions before it need, so that one
// fitting there is tried once. The captions most likely to need a costly try go last.
double fittingScale(std::span<const CaptionFit> eachCaptionFits);

} // namespace lullmark
