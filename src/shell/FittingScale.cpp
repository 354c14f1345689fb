/*
 * Raises one shared factor until each caption in turn fits or the limit is reached.
 */
#include "shell/FittingScale.h"

namespace lullmark {

double fittingScale(const CaptionFit& captionsFit) {
    return fittingScale(std::span(&captionsFit, 1));
}

double fittingScale(std::span<const CaptionFit> eachCaptionFits) {
    // A power of two adds up without rounding, so the factor stops at exactly 4.
    constexpr double Step = 1.0 / 32;
    constexpr double Largest = 4.0;
    double factor = 1.0;
    for (const CaptionFit& captionFits : eachCaptionFits) {
        while (!captionFits(factor) && factor < Largest) {
            factor += Step;
        }
    }
    return factor;
}

} // namespace lullmark
