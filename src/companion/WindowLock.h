#pragma once

#include "companion/ServiceLoop.h"

#include <QString>

#include <string>

namespace lullmark {

// The lock file beside the schedule by which windows tell the service that they run.
QString windowLockPath(const std::string& scheduleFolder);

// Held by a window for as long as it runs. The lock is shared, so a second window still starts;
// the system drops it when the process ends, however it ends. A window that cannot take it runs
// all the same and says so on standard error.
class WindowLock {
public:
    explicit WindowLock(const QString& path);
    ~WindowLock();
    WindowLock(const WindowLock&) = delete;
    WindowLock& operator=(const WindowLock&) = delete;

    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// The service's side of the lock: taken exclusively for the length of a check, when no window
// holds it.
class WindowLockGate : public WindowGate {
public:
    explicit WindowLockGate(QString path);
    ~WindowLockGate() override;
    WindowLockGate(const WindowLockGate&) = delete;
    WindowLockGate& operator=(const WindowLockGate&) = delete;

    bool holdOffWindows() override;
    void letWindowsIn() override;

private:
    QString path_;
    int fd_ = -1;
};

} // namespace lullmark
