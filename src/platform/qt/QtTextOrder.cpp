#include "platform/qt/QtTextOrder.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

namespace lullmark {
namespace {

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The plain "C" locale's order: by code, letter case folded to lower case. Nothing when a byte
// that is not ASCII comes up before the first difference: that one is the collator's to judge.
std::optional<bool> plainLess(std::string_view a, std::string_view b) {
    const auto folded = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    const std::size_t common = std::min(a.size(), b.size());
    // Neighbouring lines of a schedule often share most of their text: pass over equal ASCII
    // a word at a time.
    constexpr std::uint64_t HighBits = 0x8080808080808080u;
    std::size_t i = 0;
    for (; i + sizeof(std::uint64_t) <= common; i += sizeof(std::uint64_t)) {
        std::uint64_t x = 0;
        std::uint64_t y = 0;
        std::memcpy(&x, a.data() + i, sizeof x);
        std::memcpy(&y, b.data() + i, sizeof y);
        if (x != y || (x & HighBits) != 0) {
            break;
        }
    }
    for (; i < common; ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if ((x | y) >= 0x80) {
            return std::nullopt;
        }
        if (folded(x) != folded(y)) {
            return folded(x) < folded(y);
        }
    }
    return a.size() < b.size();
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
    if (plainLocale_) {
        if (const auto less = plainLess(a, b)) {
            return *less;
        }
    }
    return collator_.compare(Decoded(a).view(), Decoded(b).view()) < 0;
}

} // namespace lullmark
