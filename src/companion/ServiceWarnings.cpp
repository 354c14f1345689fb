#include "companion/ServiceWarnings.h"

namespace lullmark {

void ServiceWarnings::warn(const std::string& text, std::chrono::seconds shownFor,
                           std::function<void()> declined) {
    if (show_ && show_(text, shownFor, [this, declined = std::move(declined)] {
            log_.info("\"Not this time\" was chosen");
            declined();
        })) {
        log_.info("warned: " + text);
        return;
    }
    log_.warning("could not warn, as no notification server that offers a choice answers: " + text);
}

void ServiceWarnings::tell(const std::string& text) {
    log_.info(text);
}

} // namespace lullmark
