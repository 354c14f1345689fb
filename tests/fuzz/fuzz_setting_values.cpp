// Any stored text as a setting value: yes/no settings read as yes, no or their default, numbers as
// a number or nothing, and the "Force" box value as 0, 1 or 2.
#include "Require.h"
#include "fakes/Fakes.h"

#include "platform/SettingValues.h"
#include "platform/StoredSettings.h"

#include <cmath>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using lullmark::fuzz::require;
    namespace setting = lullmark::setting;
    // Built with its size, because the input has no terminator and may hold zero bytes.
    const std::string text(reinterpret_cast<const char*>(data), size);

    const auto number = lullmark::parseNumber(text);
    const auto whole = lullmark::parseWholeNumber(text);
    const auto yesNo = lullmark::parseYesNo(text);
    require(!number || std::isfinite(*number), "a number read is finite");
    // A whole number must also parse as a number, and both must have the same value.
    require(!whole || (number && static_cast<double>(*whole) == *number),
            "a whole number is a number without a fraction");
    if (number) {
        // Comparing an optional with a bool also fails when it is empty, so every number must read
        // as yes or no: `0.5` is yes, `0` is no.
        require(yesNo == (*number != 0), "a number reads as yes unless it is 0");
    }

    lullmark::fakes::SettingsStore store;
    for (const auto& key : {setting::RunMinimized, setting::ShowRebootSchedule,
                            setting::ShowRebootNow, setting::ForceBox}) {
        store.set(std::string(key.section), std::string(key.key), text);
    }
    for (const auto& key :
         {setting::RunMinimized, setting::ShowRebootSchedule, setting::ShowRebootNow}) {
        // Relies on each built-in default being readable as yes or no.
        const bool fallback = *lullmark::parseYesNo(std::string(key.fallback));
        require(lullmark::readYesNo(store, key) == yesNo.value_or(fallback),
                "a yes/no setting reads as stored, or as its default when unreadable");
    }
    const int force = lullmark::readCheckValue(store, setting::ForceBox);
    require(force >= 0 && force <= 2, "the Force box value is 0, 1 or 2");
    // Text that is no whole number never equals `force`, so it can only give 0. A result of 1 or 2
    // must match the stored number, while 0 is accepted for any text.
    require(force == 0 || whole == force, "a ticked or grayed box was stored as that number");
    return 0;
}
