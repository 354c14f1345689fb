#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <functional>
#include <memory>
#include <string>

namespace lullmark {

// One window per schedule. The first start holds a lock beside the schedule and listens on a
// socket named after this user and that schedule; a later start finds the lock taken and asks
// that window to show itself. The system drops the lock with the process however it ends, so a
// window that crashed never blocks the next start, and of two starts at the same moment exactly
// one takes it. Both ends of the socket check that the other runs as the same user, so another
// user can neither fool nor answer them.
class QtSingleWindow : public QObject {
public:
    explicit QtSingleWindow(const std::string& scheduleFolder);
    ~QtSingleWindow() override;
    QtSingleWindow(const QtSingleWindow&) = delete;
    QtSingleWindow& operator=(const QtSingleWindow&) = delete;

    bool isFirst() const { return first_; }

    // The first start: runs `show` for every request, those that came before this call too.
    void onShowRequest(std::function<void()> show);
    // A later start: asks the first to show its window; false, with a line on standard error,
    // when no window answered. `where` then names the display the window shows on, when told.
    bool askToShow(std::string& where) const;

private:
    void listen();
    void acceptRequest();
    void requested();
    bool firstStillRuns() const;

    std::string socketName_;
    int lockFd_ = -1;
    int serverFd_ = -1;
    bool first_ = true;
    std::unique_ptr<QSocketNotifier> incoming_;
    std::function<void()> show_;
    bool showPending_ = false;
};

} // namespace lullmark
