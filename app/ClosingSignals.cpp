/*
 * Turns termination signals into an orderly end of the Qt event loop. The handler writes a byte to
 * a pipe, and a socket notifier on the reading end calls exit from the loop, outside signal
 * context. The pipe is a file-level variable because a handler gets no object, so one instance at
 * a time can use it.
 */
#include "ClosingSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

namespace kettlewise {

namespace {

constexpr int kClosingSignals[] = {SIGTERM, SIGHUP};

int signalPipe[2] = {-1, -1};

void WriteToPipe(int) {
    // The interrupted code may be about to read errno, which write can change.
    const int savedErrno = errno;
    const char byte = 1;
    // A full pipe already holds a wake-up.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

void Handle(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
}

}  // namespace

ClosingSignals::ClosingSignals() {
    if (::pipe(signalPipe) != 0) {
        return;
    }
    for (const int end : signalPipe) {
        ::fcntl(end, F_SETFD, FD_CLOEXEC);
        ::fcntl(end, F_SETFL, O_NONBLOCK);
    }
    notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [] {
        char bytes[16];
        // Reading until the non-blocking pipe is empty keeps the notifier from firing again for
        // the same signals.
        while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        QCoreApplication::exit(0);
    });
    for (const int signal : kClosingSignals) {
        Handle(signal, WriteToPipe);
    }
}

ClosingSignals::~ClosingSignals() {
    if (notifier_ == nullptr) {
        return;
    }
    // The default handling returns before the pipe closes, so no handler writes to a closed
    // descriptor.
    for (const int signal : kClosingSignals) {
        Handle(signal, SIG_DFL);
    }
    delete notifier_;
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

}  // namespace kettlewise
