#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lullmark {

// How the platform orders text for people, letter case ignored.
class TextOrder {
public:
    virtual ~TextOrder() = default;
    virtual bool less(std::string_view a, std::string_view b) const = 0;
    // Sorts the lines in this order, equal lines kept in their order: as a stable sort by less()
    // does, which an order may do faster for many lines at once.
    virtual void sort(std::vector<std::string>& lines) const;
};

// Byte order with ASCII letter case ignored: where no platform order is given.
class AsciiTextOrder : public TextOrder {
public:
    bool less(std::string_view a, std::string_view b) const override;
};

} // namespace lullmark
