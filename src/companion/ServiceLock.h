#pragma once

#include <QString>

#include <string>

namespace lullmark {

// The lock file beside the schedule that the one service serving it holds.
QString serviceLockPath(const std::string& scheduleFolder);

// Held by the service that serves the user's schedule for as long as it runs, so that a second
// one (started by hand) cannot serve it too; the system drops it when the process ends.
class ServiceLock {
public:
    explicit ServiceLock(const QString& path);
    ~ServiceLock();
    ServiceLock(const ServiceLock&) = delete;
    ServiceLock& operator=(const ServiceLock&) = delete;

    bool held() const { return fd_ >= 0; }
    // Why it is not held: another service holds it, or the lock cannot be had at all.
    const std::string& failure() const { return failure_; }

private:
    int fd_ = -1;
    std::string failure_;
};

} // namespace lullmark
