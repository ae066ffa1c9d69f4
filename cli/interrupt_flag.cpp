#include "cli/interrupt_flag.h"

#include <atomic>
#include <csignal>
#include <unistd.h>

namespace {

// A signal handler can reach nothing but static storage; this flag is the program's one
// piece of it, written only by the handler below while an InterruptFlag is alive.
std::atomic<int> interrupts{0};
struct sigaction previousInterrupt {};
struct sigaction previousTerminate {};

void onSignal(int signal) {
    if (interrupts.fetch_add(1) > 0) {
        ::signal(signal, SIG_DFL);
        ::raise(signal);
    }
}

} // namespace

InterruptFlag::InterruptFlag() {
    interrupts = 0;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previousInterrupt);
    sigaction(SIGTERM, &action, &previousTerminate);
}

InterruptFlag::~InterruptFlag() {
    sigaction(SIGINT, &previousInterrupt, nullptr);
    sigaction(SIGTERM, &previousTerminate, nullptr);
}

bool InterruptFlag::raised() const {
    return interrupts.load() > 0;
}
