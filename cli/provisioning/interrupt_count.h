#pragma once

#include <cstddef>

// The count of interrupts that the live InterruptFlag has taken, shared by the platform's
// handler and the flag's questions. Safe to call from a signal handler.

// Starts a new count; `firstNote` goes to standard error with the first interrupt.
void resetInterrupts(const char* firstNote);
// Counts one interrupt, writes its note (the first's, or the one that says the work stops at
// its next command) and gives the count so far.
int countInterrupt();
// Counts as many interrupts as a second one leaves, for a stop that cannot wait for another (a
// console window closed): the work in progress stops at its next command.
void countStopRequest();
int interruptsSoFar();

// Writes `length` bytes of `note` to standard error; nothing when it is gone. The platform's
// own call, safe in its interrupt handler.
void writeInterruptNote(const char* note, std::size_t length);
