#pragma once

#include "platform/TextOrder.h"

#include <QCollator>

namespace lullmark {

// The collation of the user's locale, letter case ignored.
class QtTextOrder : public TextOrder {
public:
    explicit QtTextOrder(const QLocale& locale = QLocale::system());
    bool less(std::string_view a, std::string_view b) const override;

private:
    QCollator collator_;
    bool plainLocale_;
};

} // namespace lullmark
