#pragma once

// Turns Ctrl-C (SIGINT, SIGTERM and SIGHUP on Linux; Ctrl-C and Ctrl-Break in a Windows console,
// and its window closed, its user logging off or the system shutting down) into
// requests that the program's loops ask for, for as long as the object lives; the earlier handlers
// come back when it ends. The first signal asks to take no new work and finish what is in progress
// (`raised`); the second asks to stop the work in progress at its next command (`stopNow`) and says
// so on standard error; a third ends the program at once, as the default handler would.
class InterruptFlag {
  public:
    // `firstNote`, when given, goes to standard error as the first signal comes (a string
    // literal: the handler can only write what already exists).
    explicit InterruptFlag(const char* firstNote = nullptr);
    ~InterruptFlag();
    InterruptFlag(const InterruptFlag&) = delete;
    InterruptFlag& operator=(const InterruptFlag&) = delete;

    bool raised() const;
    bool stopNow() const;
};
