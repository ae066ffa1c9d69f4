#include "cli/provisioning/interrupt_flag.h"

#include "cli/provisioning/interrupt_count.h"

#include <csignal>
#include <unistd.h>

namespace {

// The handlers that were in place before the live flag's; static for the handler's sake.
struct sigaction previousInterrupt {};
struct sigaction previousTerminate {};

void onSignal(int signal) {
    if (countInterrupt() > 2) {
        ::signal(signal, SIG_DFL);
        ::raise(signal);
    }
}

} // namespace

void writeInterruptNote(const char* note, std::size_t length) {
    // Nothing to do when standard error is gone: the exit code still says it.
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, note, length);
}

// Ctrl-C is SIGINT here; a service manager's stop is SIGTERM.
InterruptFlag::InterruptFlag(const char* firstNote) {
    resetInterrupts(firstNote);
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
