#include "platform/qt/QtProcessEnd.h"

#include <cstdio>
#include <cstdlib>

namespace lullmark {

// Settings and the schedule are written as they change, so there is nothing to save: end
// without running any further handler or destructor.
void QtProcessEnd::endNow() {
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
}

} // namespace lullmark
