#include "service/ServiceSetup.h"

#include "platform/AsciiText.h"
#include "platform/Product.h"
#include "platform/SettingValues.h"
#include "platform/StoredSettings.h"
#include "service/WaitSeconds.h"

#include <string_view>

namespace lullmark {
namespace {

struct ServiceStep {
    std::string_view question;
    std::string_view batchFile;
    std::string_view newFlag;
    std::string_view done;
};

constexpr ServiceStep Install{
    "The service is currently not installed. Would you like to install the server for Lullmark "
    "now?",
    "installs.bat", "1",
    "The Service has been installed. You can modify the service options in the Control Pannel "
    "-> Administrative Tools -> Services \r\nThe service name is Lullmark"};

constexpr ServiceStep Remove{
    "The service is already installed. Would you like to remove the service for Lullmark now?",
    "removeit.bat", "0", "The Service has been removed."};

// A flag that does not read as a number counts as "not installed".
bool serviceInstalled(SettingsStore& settings) {
    return parseNumber(readText(settings, setting::Service)).value_or(0) != 0;
}

} // namespace

ServiceSetup::ServiceSetup(SettingsStore& settings, MessageBoxes& boxes, Launcher& launcher,
                           Clock& clock, EventYield& yield)
    : settings_(settings)
    , boxes_(boxes)
    , launcher_(launcher)
    , clock_(clock)
    , yield_(yield) {}

void ServiceSetup::SetServiceM_Click() {
    const ServiceStep& step = serviceInstalled(settings_) ? Remove : Install;
    const std::string questionTitle = "Lullmark - " + std::string(product::VendorSiteName);
    if (boxes_.show(std::string(step.question), Buttons::YesNo, questionTitle) != Answer::Yes) {
        return;
    }
    const std::string title(product::ApplicationTitle);
    std::string batchFile(trimSpaces(readText(settings_, setting::ProgramFolder)));
    batchFile.append(product::PathSeparator).append(step.batchFile);
    if (!launcher_.startProgram(batchFile)) {
        boxes_.show("The file \"" + batchFile + "\" could not be started.", Buttons::Ok, title);
        return;
    }
    WaitSeconds(clock_, yield_, 1);
    writeText(settings_, setting::Service, std::string(step.newFlag));
    boxes_.show(std::string(step.done), Buttons::Ok, title);
}

} // namespace lullmark
