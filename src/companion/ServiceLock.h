#pragma once

#include <QString>

namespace lullmark {

// The lock file in the user's runtime folder that the one serving service holds.
QString serviceLockPath();

// Held by the service that serves the user's schedule for as long as it runs, so that a second
// one (started by hand) cannot serve it too; the system drops it when the process ends.
class ServiceLock {
public:
    explicit ServiceLock(const QString& path);
    ~ServiceLock();
    ServiceLock(const ServiceLock&) = delete;
    ServiceLock& operator=(const ServiceLock&) = delete;

    // False when another service holds the lock.
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace lullmark
