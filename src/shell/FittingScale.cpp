#include "shell/FittingScale.h"

namespace lullmark {

double fittingScale(const std::function<bool(double factor)>& captionsFit) {
    constexpr double Step = 1.0 / 32;
    constexpr double Largest = 4.0;
    double factor = 1.0;
    while (!captionsFit(factor) && factor < Largest) {
        factor += Step;
    }
    return factor;
}

} // namespace lullmark
