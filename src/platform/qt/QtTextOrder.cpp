#include "platform/qt/QtTextOrder.h"

namespace lullmark {
namespace {

// Decoded as the screen decodes it.
QString decoded(std::string_view text) {
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QtTextOrder::QtTextOrder(const QLocale& locale)
    : collator_(locale) {
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
}

bool QtTextOrder::less(std::string_view a, std::string_view b) const {
    return collator_.compare(decoded(a), decoded(b)) < 0;
}

} // namespace lullmark
