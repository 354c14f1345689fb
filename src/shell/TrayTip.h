#pragma once

#include <string>

namespace lullmark {

// The notification icon's tip: it and its terminating zero fit in 64 bytes.
std::string trayTip();

} // namespace lullmark
