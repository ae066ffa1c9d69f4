#include "cli/provisioning/interrupt_flag.h"

#include "cli/provisioning/interrupt_count.h"

#include <array>
#include <csignal>
#include <unistd.h>

namespace {

// Every way the program is told to stop: Ctrl-C is SIGINT, a service manager's stop SIGTERM,
// and a closed terminal or SSH session SIGHUP.
constexpr std::array stopSignals = {SIGINT, SIGTERM, SIGHUP};

// The handlers that were in place before the live flag's, one per stop signal; static for the
// handler's sake.
std::array<struct sigaction, stopSignals.size()> previousHandlers{};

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

InterruptFlag::InterruptFlag(const char* firstNote) {
    resetInterrupts(firstNote);
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    for (std::size_t index = 0; index < stopSignals.size(); ++index) {
        sigaction(stopSignals[index], &action, &previousHandlers[index]);
    }
}

InterruptFlag::~InterruptFlag() {
    for (std::size_t index = 0; index < stopSignals.size(); ++index) {
        sigaction(stopSignals[index], &previousHandlers[index], nullptr);
    }
}
