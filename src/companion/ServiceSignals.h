#pragma once

#include "companion/ServiceLoop.h"

#include <QSocketNotifier>

#include <functional>
#include <memory>

namespace lullmark {

// The signals the service answers. SIGTERM and SIGINT quit the event loop, so that the service
// stops between two checks and never in the middle of saving the schedule, and no request is
// made once one came; SIGHUP has the schedule read again.
class ServiceSignals : public StopRequest {
public:
    ServiceSignals();
    ~ServiceSignals() override;
    ServiceSignals(const ServiceSignals&) = delete;
    ServiceSignals& operator=(const ServiceSignals&) = delete;

    void onReload(std::function<void()> handler) { onReload_ = std::move(handler); }
    // True from the moment a stop signal arrived, even before the event loop has seen it.
    bool requested() const override;
    // Runs the event loop until a stop signal comes; returns its exit status.
    int exec();

private:
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void()> onReload_;
};

} // namespace lullmark
