/*
 * Turns stored setting text into typed values, with a usable value in place of unreadable text.
 * The typed readers fetch through readText() and hand the text to a parser, whose empty result
 * makes them fall back. Numbers of every kind go through parseNumber(), so its rules hold for
 * whole numbers and numeric yes/no values too.
 */
#include "platform/SettingValues.h"

#include "platform/AsciiText.h"

#include <charconv>
#include <cmath>

namespace lullmark {

std::optional<bool> parseYesNo(const std::string& text) {
    const std::string lower = asciiLower(text);
    if (lower == "true") {
        return true;
    }
    if (lower == "false") {
        return false;
    }
    if (const auto number = parseNumber(text)) {
        return *number != 0;
    }
    return std::nullopt;
}

std::optional<double> parseNumber(const std::string& text) {
    const std::string_view trimmed = trimSpaces(text);
    const char* first = trimmed.data();
    const char* last = first + trimmed.size();
    // std::from_chars takes no leading plus, so it is skipped here; a lone "+" then leaves nothing
    // to read.
    if (first != last && *first == '+') {
        ++first;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    // The whole text must be used up: "12x" stops at the x and is refused, as are "inf" and "nan".
    if (first == last || error != std::errc{} || end != last || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<long long> parseWholeNumber(const std::string& text) {
    const auto number = parseNumber(text);
    constexpr double Limit = 9.0e18; // well inside long long
    // Checked before the cast, which is undefined beyond long long's range: "1.5e3" gives 1500,
    // "1.5" and "1e19" nothing.
    if (!number || std::trunc(*number) != *number || std::fabs(*number) > Limit) {
        return std::nullopt;
    }
    return static_cast<long long>(*number);
}

std::string yesNoText(bool value) {
    return value ? "True" : "False";
}

bool readYesNo(SettingsStore& store, const SettingKey& key) {
    const auto value = parseYesNo(readText(store, key));
    // The fallback is parsed on every call, so it must itself be a readable yes/no value.
    return value.value_or(*parseYesNo(std::string(key.fallback)));
}

int readCheckValue(SettingsStore& store, const SettingKey& key) {
    const auto value = parseWholeNumber(readText(store, key));
    return value && *value >= 0 && *value <= 2 ? static_cast<int>(*value) : 0;
}

long long readWholeNumberWithin(SettingsStore& store, const SettingKey& key, long long lowest,
                                long long highest) {
    const auto number = parseWholeNumber(readText(store, key));
    if (number && *number >= lowest && *number <= highest) {
        return *number;
    }
    // The fallback must be a whole number; it is not checked against the bounds.
    return *parseWholeNumber(std::string(key.fallback));
}

std::string readText(SettingsStore& store, const SettingKey& key) {
    return store.read(std::string(key.section), std::string(key.key), std::string(key.fallback));
}

void writeText(SettingsStore& store, const SettingKey& key, const std::string& value) {
    store.write(std::string(key.section), std::string(key.key), value);
}

} // namespace lullmark
