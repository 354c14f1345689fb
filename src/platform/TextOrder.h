#pragma once

#include <string_view>

namespace lullmark {

// How the platform orders text for people, letter case ignored.
class TextOrder {
public:
    virtual ~TextOrder() = default;
    virtual bool less(std::string_view a, std::string_view b) const = 0;
};

// Byte order with ASCII letter case ignored: where no platform order is given.
class AsciiTextOrder : public TextOrder {
public:
    bool less(std::string_view a, std::string_view b) const override;
};

} // namespace lullmark
