#include "cli/provisioning/interrupt_count.h"

#include "cli/provisioning/interrupt_flag.h"

#include <atomic>
#include <cstring>

namespace {

// A signal handler can reach nothing but static storage; these are the program's only pieces
// of it, written by the handler (and the note by the flag before the handler is in place)
// while an InterruptFlag is alive.
std::atomic<int> interrupts{0};
std::atomic<const char*> firstSignalNote{nullptr};

constexpr char stopNote[] = "kelvane-cli: stopping at the next command and closing the link; "
                            "each logger's result says how far it got\n";

} // namespace

void resetInterrupts(const char* firstNote) {
    interrupts = 0;
    firstSignalNote = firstNote;
}

int countInterrupt() {
    const int count = interrupts.fetch_add(1) + 1;
    if (count == 1) {
        if (const char* note = firstSignalNote.load()) {
            writeInterruptNote(note, std::strlen(note));
        }
    } else if (count == 2) {
        writeInterruptNote(stopNote, sizeof stopNote - 1);
    }
    return count;
}

void countStopRequest() {
    while (interruptsSoFar() < 2) {
        countInterrupt();
    }
}

int interruptsSoFar() {
    return interrupts.load();
}

bool InterruptFlag::raised() const {
    return interruptsSoFar() > 0;
}

bool InterruptFlag::stopNow() const {
    return interruptsSoFar() > 1;
}
