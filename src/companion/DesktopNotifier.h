#pragma once

#include <string_view>

namespace lullmark {

// Shows a problem of the service on the user's desktop, where a line in the journal would go
// unseen. Without a session bus or a notification server nothing is shown, and nothing waits.
class DesktopNotifier {
public:
    void notify(std::string_view summary, std::string_view body);
};

} // namespace lullmark
