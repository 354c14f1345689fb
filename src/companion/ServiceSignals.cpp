#include "companion/ServiceSignals.h"

#include <QCoreApplication>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace lullmark {
namespace {

// The handler may only set a flag and write a byte naming the signal; the event loop reads it.
int signalSockets[2] = {-1, -1};
volatile std::sig_atomic_t stopArrived = 0;
// A quit outside the loop is lost, so a stop read while the first check yielded is kept here.
bool stopRead = false;

constexpr char StopByte = 's';
constexpr char ReloadByte = 'r';

void onSignal(int signal) {
    const char byte = signal == SIGHUP ? ReloadByte : StopByte;
    if (byte == StopByte) {
        stopArrived = 1;
    }
    (void)::write(signalSockets[0], &byte, 1);
}

} // namespace

ServiceSignals::ServiceSignals() {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSockets) != 0) {
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(signalSockets[1], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
        char byte = 0;
        (void)::read(signalSockets[1], &byte, 1);
        if (byte == ReloadByte) {
            if (onReload_ && !stopRead) {
                onReload_();
            }
            return;
        }
        stopRead = true;
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        sigaction(signal, &action, nullptr);
    }
}

bool ServiceSignals::requested() const {
    return stopArrived != 0;
}

int ServiceSignals::exec() {
    return stopRead ? 0 : QCoreApplication::exec();
}

ServiceSignals::~ServiceSignals() {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        std::signal(signal, SIG_DFL);
    }
    notifier_.reset();
    stopRead = false;
    stopArrived = 0;
    for (int& socket : signalSockets) {
        if (socket >= 0) {
            ::close(socket);
            socket = -1;
        }
    }
}

} // namespace lullmark
