#pragma once

#include "platform/Warnings.h"
#include "platform/qt/NotificationWarnings.h"

class QWidget;

namespace lullmark {

// The window's warnings: a desktop notification where a server offers "Not this time", else a
// box on top of the other windows that blocks nothing, neither the window nor the schedule.
class QtWarnings : public Warnings {
public:
    explicit QtWarnings(QWidget& window)
        : window_(window) {}

    void warn(const std::string& text, std::chrono::seconds shownFor,
              std::function<void()> declined) override;
    void tell(const std::string& text) override;

private:
    QWidget& window_;
    NotificationWarnings notifications_;
};

} // namespace lullmark
