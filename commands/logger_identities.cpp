/*
 * Reads device IDs one logger at a time over a shared connection manager, narrowing its search for
 * each read and widening it again before the next.
 */
#include "commands/logger_identities.h"

#include "commands/read_sequence.h"
#include "link/connection_manager.h"
#include "link/link_timings.h"

namespace {

// While it lives, the searches of `link` see `logger` only and give up as for a listed one.
class ListedLoggerSearch {
  public:
    // The pass limit is saved before the body overwrites it, so the destructor can put it back.
    ListedLoggerSearch(ConnectionManager& link, const LoggerCandidate& logger)
        : link_(link), lastPass_(link.lastPass()) {
        link_.searchOnly(logger);
        // The limit names the last pass, counted from 0: for 3 passes it would be 2.
        link_.giveUpAfterPass(kListedLoggerSearchPasses - 1);
    }
    ~ListedLoggerSearch() {
        link_.giveUpAfterPass(lastPass_);
        link_.searchOnly(std::nullopt);
    }
    ListedLoggerSearch(const ListedLoggerSearch&) = delete;
    ListedLoggerSearch& operator=(const ListedLoggerSearch&) = delete;

  private:
    ConnectionManager& link_;
    int lastPass_;
};

} // namespace

void readDeviceIds(const CommandEnv& env, std::vector<LoggerCandidate>& loggers) {
    for (LoggerCandidate& logger : loggers) {
        if (env.stopAsked()) {
            return;
        }
        // Scoped to one turn of the loop, so the search is restored even if the read throws.
        const ListedLoggerSearch search(env.link, logger);
        QString deviceId;
        // This environment carries only the stop request, which keeps the front end's other
        // callbacks out of the read.
        const CommandOutcome outcome = readDeviceIdentity(
            {.link = env.link, .clock = env.clock, .trace = env.trace, .stopNow = env.stopNow},
            deviceId);
        if (outcome.done() && !deviceId.isEmpty()) {
            logger.deviceId = deviceId;
        }
    }
}
