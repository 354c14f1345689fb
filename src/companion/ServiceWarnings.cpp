/*
 * Hands each warning to the callable it was built with and logs the outcome afterwards; plain
 * notices go straight to the log.
 */
#include "companion/ServiceWarnings.h"

namespace lullmark {

void ServiceWarnings::warn(const std::string& text, std::chrono::seconds shownFor,
                           std::function<void()> declined) {
    // The callback captures `this`, so this object must outlive the notice.
    const auto notShown = show_(text, shownFor, [this, declined = std::move(declined)] {
        log_.info("\"Not this time\" was chosen");
        declined();
    });
    if (notShown) {
        log_.warning("could not warn, as " + *notShown + ": " + text);
        return;
    }
    log_.info("warned: " + text);
}

void ServiceWarnings::tell(const std::string& text) {
    log_.info(text);
}

} // namespace lullmark
