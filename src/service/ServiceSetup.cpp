#include "service/ServiceSetup.h"

#include "platform/AsciiText.h"
#include "platform/Product.h"
#include "platform/SettingValues.h"
#include "platform/StoredSettings.h"
#include "service/WaitSeconds.h"

#include <string_view>

namespace lullmark {
namespace {

// The confirmation names where the user looks after the service.
#ifdef _WIN32
constexpr std::string_view Installed =
    "The Service has been installed. You can modify the service options in the Control Pannel "
    "-> Administrative Tools -> Services \r\nThe service name is Lullmark";
#else
constexpr std::string_view Installed =
    "The Service has been installed. You can see how the service is doing with systemctl --user "
    "status lullmark \r\nThe service name is Lullmark";
#endif

struct ServiceStep {
    std::string_view question;
    std::string_view batchFile;
    std::string_view newFlag;
    std::string_view done;
    std::string_view failed;
};

constexpr ServiceStep Install{
    "The service is currently not installed. Would you like to install the server for Lullmark "
    "now?",
    "installs.bat", "1", Installed, "The Service could not be installed."};

constexpr ServiceStep Remove{
    "The service is already installed. Would you like to remove the service for Lullmark now?",
    "removeit.bat", "0", "The Service has been removed.", "The Service could not be removed."};

// Long enough for the service manager and a prompt for an administrator's consent.
constexpr int ScriptTimeLimitSeconds = 120;

// A flag that does not read as a number counts as "not installed".
bool serviceInstalled(SettingsStore& settings) {
    return parseNumber(readText(settings, setting::Service)).value_or(0) != 0;
}

// The script's last line names the program and says what the box says already ("lullmark: the
// service could not be installed: why", for a terminal): the box keeps the reason alone.
std::string_view reasonIn(std::string_view line, std::string_view failed) {
    constexpr std::string_view Program = "lullmark: ";
    if (line.substr(0, Program.size()) == Program) {
        line.remove_prefix(Program.size());
    }
    std::string said = asciiLower(failed.substr(0, failed.find_last_not_of('.') + 1));
    said.append(": ");
    if (asciiLower(line.substr(0, said.size())) == said) {
        line.remove_prefix(said.size());
    }
    return line;
}

// The one line that says why a script failed: its own last word, or else how it ended.
std::string failureReason(const ServiceStep& step, const ProgramEnd& end) {
    const std::string_view batchFile = step.batchFile;
    if (!end.lastErrorLine.empty()) {
        return std::string(reasonIn(end.lastErrorLine, step.failed));
    }
    if (end.exitCode) {
        return std::string(batchFile) + " ended with exit code " + std::to_string(*end.exitCode);
    }
    return std::string(batchFile) + " was ended before it finished";
}

} // namespace

ServiceSetup::ServiceSetup(SettingsStore& settings, MessageBoxes& boxes, Launcher& launcher,
                           Clock& clock, EventYield& yield, ServiceState* state)
    : settings_(settings)
    , boxes_(boxes)
    , launcher_(launcher)
    , clock_(clock)
    , yield_(yield)
    , state_(state) {}

bool ServiceSetup::installed() {
    const bool recorded = serviceInstalled(settings_);
    const std::optional<bool> told = state_ ? state_->installed() : std::nullopt;
    if (told && *told != recorded) {
        writeText(settings_, setting::Service,
                  std::string(*told ? Install.newFlag : Remove.newFlag));
    }
    return told.value_or(recorded);
}

void ServiceSetup::SetServiceM_Click() {
    if (running_) {
        return;
    }
    const ServiceStep& step = installed() ? Remove : Install;
    const std::string questionTitle = "Lullmark - " + std::string(product::VendorSiteName);
    if (boxes_.show(std::string(step.question), Buttons::YesNo, questionTitle) != Answer::Yes) {
        return;
    }
    const std::string title(product::ApplicationTitle);
    // The service program would refuse it with a reason the window could not read afterwards.
    if (const auto refusal =
            &step == &Install && state_ ? state_->whyNotInstallable() : std::nullopt) {
        boxes_.show(std::string(step.failed) + "\r\n" + *refusal, Buttons::Ok, title);
        return;
    }
    std::string batchFile(trimSpaces(readText(settings_, setting::ProgramFolder)));
    batchFile.append(product::PathSeparator).append(step.batchFile);
    const auto program = launcher_.runProgram(batchFile);
    if (!program) {
        boxes_.show("The file \"" + batchFile + "\" could not be started.", Buttons::Ok, title);
        return;
    }
    running_ = true;
    const auto end = waitForEnd(*program);
    running_ = false;
    if (!end) {
        boxes_.show(std::string(step.failed) + "\r\n" + std::string(step.batchFile) +
                        " did not finish within " + std::to_string(ScriptTimeLimitSeconds) +
                        " seconds and was stopped.",
                    Buttons::Ok, title);
        return;
    }
    if (end->exitCode != 0) {
        boxes_.show(std::string(step.failed) + "\r\n" + failureReason(step, *end), Buttons::Ok,
                    title);
        return;
    }
    writeText(settings_, setting::Service, std::string(step.newFlag));
    boxes_.show(std::string(step.done), Buttons::Ok, title);
}

// The window stays responsive meanwhile: clicks and ticks run between the looks.
std::optional<ProgramEnd> ServiceSetup::waitForEnd(RunningProgram& program) {
    for (int waited = 0; waited < ScriptTimeLimitSeconds; ++waited) {
        WaitSeconds(clock_, yield_, 1);
        if (auto end = program.end()) {
            return end;
        }
    }
    program.stop();
    return std::nullopt;
}

} // namespace lullmark
