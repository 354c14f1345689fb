#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

#include <functional>

class QLocalSocket;

namespace lullmark {

// One window per user. The first start holds a lock in the user's runtime folder and listens
// beside it; a later start finds the lock taken and asks that window to show itself. The system
// drops the lock with the process however it ends, so a window that crashed never blocks the
// next start, and of two starts at the same moment exactly one takes it.
class QtSingleWindow : public QObject {
public:
    explicit QtSingleWindow(const QString& runtimeFolder);
    ~QtSingleWindow() override;
    QtSingleWindow(const QtSingleWindow&) = delete;
    QtSingleWindow& operator=(const QtSingleWindow&) = delete;

    bool isFirst() const { return first_; }

    // The first start: runs `show` for every request, those that came before this call too.
    void onShowRequest(std::function<void()> show);
    // A later start: asks the first to show its window; false, with a line on standard error,
    // when no window answered.
    bool askToShow() const;

private:
    void listen();
    void acceptRequests();
    void readRequest(QLocalSocket* socket);
    void requested();
    bool firstStillRuns() const;

    QString lockPath_;
    QString socketPath_;
    int fd_ = -1;
    bool first_ = true;
    QLocalServer server_;
    std::function<void()> show_;
    bool showPending_ = false;
};

} // namespace lullmark
