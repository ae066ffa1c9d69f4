#include "cli/provisioning/interrupt_flag.h"

#include <atomic>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <unistd.h>

namespace {

// A signal handler can reach nothing but static storage; these are the program's only pieces
// of it, written by the handler below (and the note by the constructor before the handler is
// in place) while an InterruptFlag is alive.
std::atomic<int> interrupts{0};
std::atomic<const char*> firstSignalNote{nullptr};
struct sigaction previousInterrupt {};
struct sigaction previousTerminate {};

constexpr char stopNote[] = "kelvane-cli: stopping at the next command; the link is closed and "
                            "the settings sent are listed\n";

void writeNote(const char* note, std::size_t length) {
    // Nothing to do when standard error is gone: the exit code still says it.
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, note, length);
}

void onSignal(int signal) {
    const int count = interrupts.fetch_add(1) + 1;
    if (count == 1) {
        if (const char* note = firstSignalNote.load()) {
            writeNote(note, std::strlen(note));
        }
    } else if (count == 2) {
        writeNote(stopNote, sizeof stopNote - 1);
    } else {
        ::signal(signal, SIG_DFL);
        ::raise(signal);
    }
}

} // namespace

InterruptFlag::InterruptFlag(const char* firstNote) {
    interrupts = 0;
    firstSignalNote = firstNote;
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

bool InterruptFlag::stopNow() const {
    return interrupts.load() > 1;
}
