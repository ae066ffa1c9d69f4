#pragma once

#include "commands/command_env.h"
#include "link/logger_candidates.h"

#include <vector>

// The device ID of each of `loggers`, read into LoggerCandidate::deviceId before a front end
// names them: readDeviceIdentity over a search of `env.link` that sees that one logger only
// and gives up after kListedLoggerSearchPasses passes, as it does for a logger listed just
// before. Only the read's own first commands go out, so no logger is changed. A logger that
// does not answer keeps the ID it had (none when it had none). Before each logger `env`'s stop
// is asked: a stop leaves the rest as they were. Afterwards the searches of `env.link` see
// every logger again, with their passes as before. `env`'s ending and progress are not told.
void readDeviceIds(const CommandEnv& env, std::vector<LoggerCandidate>& loggers);
