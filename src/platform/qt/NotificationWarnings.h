#pragma once

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <map>

namespace lullmark {

// Warnings as desktop notifications on the session bus: urgent, with the action "Not this time",
// whose answer comes back as the server's ActionInvoked signal.
class NotificationWarnings : public QObject {
    Q_OBJECT

public:
    ~NotificationWarnings() override;
    // False, with nothing shown, when no notification server that offers actions answers.
    bool show(const QString& text, std::chrono::seconds shownFor, std::function<void()> declined);
    // A notification without a choice; false when none could be shown.
    bool tell(const QString& text);

private slots:
    void actionInvoked(uint id, const QString& action);
    void closed(uint id, uint reason);

private:
    bool listening_ = false;
    std::map<uint, std::function<void()>> declines_;
};

} // namespace lullmark
