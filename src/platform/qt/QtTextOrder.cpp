#include "platform/qt/QtTextOrder.h"

#include <QVarLengthArray>

#include <algorithm>

namespace lullmark {
namespace {

// A line as the screen decodes it, without a trip to the heap for the usual short ASCII line:
// loading a large schedule compares every line with its neighbour.
class Decoded {
public:
    explicit Decoded(std::string_view text) {
        const bool ascii = std::all_of(text.begin(), text.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (ascii) {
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
    : collator_(locale) {
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
}

bool QtTextOrder::less(std::string_view a, std::string_view b) const {
    return collator_.compare(Decoded(a).view(), Decoded(b).view()) < 0;
}

} // namespace lullmark
