#pragma once

#include <windows.h>

namespace lullmark {

// The desktop's message font: the one its own message boxes show. The caller deletes it.
inline HFONT messageFont() {
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    return CreateFontIndirectA(&metrics.lfMessageFont);
}

} // namespace lullmark
