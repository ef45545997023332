// SPDX-License-Identifier: GPL-3.0-or-later
#include "signals/SignalNotice.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Carries signals out of the handler and into the Qt event loop through a socket pair. The handler
// writes one byte to sockets_[1], the notifier watches sockets_[0], and Read empties it and calls
// arrived_ once for each byte. The handler finds its socket through the global signalSocket, which
// has room for one instance.
constexpr int NoticedSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The write end of the running instance's socket, for the signal handler.
volatile std::sig_atomic_t signalSocket = -1;

void WriteSignalNumber(int number) {
    // The write may change errno while the interrupted code is about to read it.
    const int saved = errno;
    const char byte = static_cast<char>(number);
    // A full socket already holds a signal that will be acted on; nothing is lost.
    (void)!::write(signalSocket, &byte, 1);
    errno = saved;
}

} // namespace

SignalNotice::SignalNotice(std::function<void(int)> arrived) : arrived_(std::move(arrived)) {
    // Without a socket pair no handler is installed, and the signals keep the action they had.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets_) != 0)
        return;
    ::fcntl(sockets_[0], F_SETFL, O_NONBLOCK);
    ::fcntl(sockets_[1], F_SETFL, O_NONBLOCK);
    // Set before the handlers are installed, so that the first signal already finds an open
    // socket.
    signalSocket = sockets_[1];
    notifier_ = new QSocketNotifier(sockets_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SignalNotice::Read);

    struct sigaction action = {};
    action.sa_handler = WriteSignalNumber;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : NoticedSignals)
        ::sigaction(number, &action, nullptr);
}

SignalNotice::~SignalNotice() {
    // The handlers go first, so that a later signal is not written to a closed descriptor.
    for (int number : NoticedSignals)
        std::signal(number, SIG_DFL);
    signalSocket = -1;
    for (int socket : sockets_)
        if (socket >= 0)
            ::close(socket);
}

void SignalNotice::Read() {
    char numbers[16];
    for (;;) {
        const ssize_t count = ::read(sockets_[0], numbers, sizeof numbers);
        // The socket does not block: once it is empty, read gives -1 and the loop ends.
        if (count <= 0)
            return;
        for (ssize_t i = 0; i < count; ++i)
            arrived_(static_cast<unsigned char>(numbers[i]));
    }
}
