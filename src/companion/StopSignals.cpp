#include "companion/StopSignals.h"

#include <QCoreApplication>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace lullmark {
namespace {

// The handler may only write a byte; the event loop reads it and quits.
int signalSockets[2] = {-1, -1};
// A quit outside the loop is lost, so a stop read while the first check yielded is kept here.
bool stopRead = false;

void onStopSignal(int) {
    const char byte = 1;
    (void)::write(signalSockets[0], &byte, 1);
}

} // namespace

StopSignals::StopSignals() {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSockets) != 0) {
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(signalSockets[1], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [] {
        char byte = 0;
        (void)::read(signalSockets[1], &byte, 1);
        stopRead = true;
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

int StopSignals::exec() {
    return stopRead ? 0 : QCoreApplication::exec();
}

StopSignals::~StopSignals() {
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    notifier_.reset();
    stopRead = false;
    for (int& socket : signalSockets) {
        if (socket >= 0) {
            ::close(socket);
            socket = -1;
        }
    }
}

} // namespace lullmark
