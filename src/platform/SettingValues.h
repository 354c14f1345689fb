#pragma once

#include "platform/SettingsStore.h"
#include "platform/StoredSettings.h"

#include <optional>
#include <string>

namespace lullmark {

// "True"/"False" in any letter case, or a number (0 is no); anything else is unreadable.
std::optional<bool> parseYesNo(const std::string& text);
// A decimal number such as "1", "-2", "0.0", "1.5e3"; spaces around it are allowed.
std::optional<double> parseNumber(const std::string& text);
// A number without a fractional part, such as "1" or "1.0".
std::optional<long long> parseWholeNumber(const std::string& text);
std::string yesNoText(bool value);

// Reads a yes/no setting; a value the program would not have written gives the default.
bool readYesNo(SettingsStore& store, const SettingKey& key);
// Reads a check box value (0 clear, 1 ticked, 2 grayed); anything else gives 0.
int readCheckValue(SettingsStore& store, const SettingKey& key);
// Reads a whole number within [lowest, highest]; anything else gives the default.
long long readWholeNumberWithin(SettingsStore& store, const SettingKey& key, long long lowest,
                                long long highest);
std::string readText(SettingsStore& store, const SettingKey& key);
void writeText(SettingsStore& store, const SettingKey& key, const std::string& value);

} // namespace lullmark
