#pragma once

#include "tests/support/window_on_bench.h"

// A started window with a record, a bench of simulated loggers, dialogs and a link of its own,
// for the rows of a table that each need a fresh logger and virtual clock.
struct StartedWindow : WindowOnBench {
    StartedWindow(Trace& trace, SecretBox& secrets) : WindowOnBench(trace, secrets) { startUp(); }
};
