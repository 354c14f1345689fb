#pragma once

#include "platform/PlainTextOrder.h"
#include "platform/TextOrder.h"

#include <windows.h>

#include <optional>

namespace lullmark {

// The collation of a Windows locale (the user's own unless told), letter case ignored; text in
// that locale's ANSI code page. Once many lines have been compared, lines written with the
// characters the program writes are ordered by the locale's own ranks of those characters,
// learned from it, without a call to the system for each comparison.
class Win32TextOrder : public TextOrder {
public:
    explicit Win32TextOrder(LCID locale = LOCALE_USER_DEFAULT);
    bool less(std::string_view a, std::string_view b) const override;
    void sort(std::vector<std::string>& lines) const override;

private:
    int collate(std::string_view a, std::string_view b) const;
    const PlainTextOrder* plainOrder() const;

    // Learning the ranks costs about as much as ten thousand comparisons: a schedule learns them
    // once it has made this many, which a small one never does.
    static constexpr std::size_t LearnAfter = 1000;

    LCID locale_;
    // Counted and learned as the schedule is ordered, by one thread at a time.
    mutable std::size_t comparisons_ = 0;
    mutable bool learned_ = false;
    mutable std::optional<PlainTextOrder> plain_;
};

} // namespace lullmark
