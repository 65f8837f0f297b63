/*
 * Carries a signal out of its handler into the event loop, where end_ may run ordinary code. The
 * pipe end and the earlier handlers are kept in globals, so only one CEndSignals may exist at a
 * time.
 */
#include "app/end_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>

#include <cerrno>

namespace {

// The pipe's writing end for the handler; -1 while no editor listens.
volatile sig_atomic_t gSignalPipe = -1;
struct sigaction gBefore[2];
constexpr int kSignals[2] = {SIGTERM, SIGHUP};

void OnEndSignal(int) {
    const int saved = errno;
    const char byte = 1;
    if (gSignalPipe >= 0) [[maybe_unused]] const ssize_t ignored = write(gSignalPipe, &byte, 1);
    errno = saved;
}

}  // namespace

CEndSignals::CEndSignals(std::function<void()> end) : end_(std::move(end)) {
    // Non-blocking, so a full pipe cannot hang the handler and the draining loop stops once the
    // pipe is empty.
    if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;
    gSignalPipe = pipe_[1];
    notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        while (read(pipe_[0], bytes, sizeof bytes) > 0) {
        }
        if (end_) end_();
    });
    for (int i = 0; i < 2; ++i) {
        struct sigaction action {};
        action.sa_handler = OnEndSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(kSignals[i], &action, &gBefore[i]);
    }
}

CEndSignals::~CEndSignals() {
    if (pipe_[0] < 0) return;
    // The old handlers return before the pipe closes, so no signal writes to a closed descriptor.
    for (int i = 0; i < 2; ++i) sigaction(kSignals[i], &gBefore[i], nullptr);
    gSignalPipe = -1;
    delete notifier_;
    close(pipe_[0]);
    close(pipe_[1]);
}
