#pragma once

#include <functional>

class Clock;
class ConnectionManager;
class Dialogs;
class Trace;

// What every logger command works with: the connection manager that finds and holds the one
// open link, the clock for every wait, the trace, and the boxes through which a command tells
// its user what happened (the window shows them; the command-line tool prints them).
// `stopNow`, when set, is asked before each command of a write: true stops the write there
// (the command-line tool's second Ctrl-C); the window sets none.
struct CommandEnv {
    ConnectionManager& link;
    Clock& clock;
    Trace& trace;
    Dialogs& dialogs;
    std::function<bool()> stopNow{};
};
