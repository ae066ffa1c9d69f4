#pragma once

#include <vector>

// The exit code of a write to several loggers, from each logger's own: 0 when every logger
// passed; 10 when the audit record of any logger's change could not be ended, for that is what
// a script must never miss; 130 when any was stopped by a second Ctrl-C; otherwise, when every
// logger that failed failed alike with 2 (bad input: nothing was sent), 5 (cannot be opened) or 8
// (the audit trail could not be written: nothing was sent), that code; 3 in every other case.
int writeAllExitCode(const std::vector<int>& loggerCodes);
