/*
 * Builds the tip from the product's title and site name.
 */
#include "shell/TrayTip.h"

#include "platform/Product.h"

namespace lullmark {
namespace {

constexpr std::size_t TipBytes = 64;

} // namespace

std::string trayTip() {
    std::string tip = std::string(product::ApplicationTitle) + " - ";
    tip.append(product::VendorSiteName);
    // A text of 70 characters is cut to 63, leaving one byte for the zero.
    if (tip.size() > TipBytes - 1) {
        tip.resize(TipBytes - 1);
    }
    return tip;
}

} // namespace lullmark
