#include "platform/qt/QtTextOrder.h"

#include "platform/AsciiText.h"

#include <QVarLengthArray>

#include <algorithm>

namespace lullmark {
namespace {

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A line as the screen decodes it, without a trip to the heap for the usual short ASCII line:
// loading a large schedule compares every line with its neighbour.
class Decoded {
public:
    explicit Decoded(std::string_view text) {
        if (isAscii(text)) {
            ascii_.resize(static_cast<qsizetype>(text.size()));
            std::copy(text.begin(), text.end(), ascii_.begin());
        } else {
            other_ = QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
        }
    }
    QStringView view() const {
        return other_.isNull() ? QStringView(ascii_.constData(), ascii_.size())
                               : QStringView(other_);
    }

private:
    QVarLengthArray<char16_t, 128> ascii_;
    QString other_;
};

} // namespace

QtTextOrder::QtTextOrder(const QLocale& locale)
    : collator_(locale)
    , plainLocale_(locale.language() == QLocale::C) {
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
}

bool QtTextOrder::less(std::string_view a, std::string_view b) const {
    // The plain "C" locale orders by code, letter case folded to lower case, as this does
    // without decoding.
    if (plainLocale_ && isAscii(a) && isAscii(b)) {
        return asciiLessNoCase(a, b);
    }
    return collator_.compare(Decoded(a).view(), Decoded(b).view()) < 0;
}

} // namespace lullmark
