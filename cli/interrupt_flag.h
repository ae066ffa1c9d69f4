#pragma once

// Turns Ctrl-C (SIGINT) and SIGTERM into a request to stop that a loop can ask for, for as
// long as the object lives; the earlier handlers come back when it ends. A second signal ends
// the program at once, as the default handler would.
class InterruptFlag {
  public:
    InterruptFlag();
    ~InterruptFlag();
    InterruptFlag(const InterruptFlag&) = delete;
    InterruptFlag& operator=(const InterruptFlag&) = delete;

    bool raised() const;
};
