/*
 * Builds the About text from the product constants and shows it, and opens the help page through
 * the launcher, with the date from the clock deciding whether two boxes come first.
 */
#include "help/HelpAbout.h"

#include "platform/Product.h"

namespace lullmark {

// Lines end in CR LF, as MessageBoxes expects of a prompt.
std::string aboutText() {
    std::string text;
    text.append(product::ApplicationTitle).append("\r\n");
    text.append("\r\n");
    text.append("Written By: ").append(product::AuthorName).append("\r\n");
    text.append("Email: ").append(product::SupportEmail).append("\r\n");
    text.append("Web Site: ").append(product::HomePageUrl).append("\r\n");
    return text;
}

HelpAbout::HelpAbout(MessageBoxes& boxes, Launcher& launcher, Clock& clock, std::string helpPageUrl)
    : boxes_(boxes)
    , launcher_(launcher)
    , clock_(clock)
    , helpPageUrl_(std::move(helpPageUrl)) {}

void HelpAbout::AboutMenu_Click() {
    boxes_.show(aboutText(), Buttons::Ok,
                std::string(product::ApplicationTitle) + " - " +
                    std::string(product::VendorSiteName));
}

void HelpAbout::HelpMMMMM_Click() {
    const LocalTime today = clock_.now();
    if (today.month == 4 && today.day == 1) {
        // The answer is not looked at: Yes and No both lead to the second box and then to the help
        // page.
        boxes_.show("Are You sure?", Buttons::YesNo, std::string(product::VendorSiteName));
        boxes_.show("Just Joking!\r\nApril Fools", Buttons::Ok,
                    std::string(product::ApplicationTitle));
    }
    launcher_.openUrl(helpPageUrl_);
}

} // namespace lullmark
