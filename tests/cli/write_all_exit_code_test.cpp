// The exit code of a write to every logger, from the exit codes of the loggers' writes.
#include "cli/exit_codes.h"
#include "cli/write_all_exit_code.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(WriteAllExitCode, FollowsOneRule) {
    struct Case {
        std::vector<int> codes;
        int exitCode;
    };
    const std::vector<Case> cases = {
        {{0, 0}, ExitDone},
        {{0, 5, 5}, ExitCannotOpen},
        {{5}, ExitCannotOpen},
        {{2, 2}, ExitBadInput},
        {{0, 2}, ExitBadInput},
        {{2, 5}, ExitLogger},
        {{0, 3}, ExitLogger},
        {{5, 3}, ExitLogger},
        {{0, 4}, ExitLogger},
        {{3, 130, 5}, ExitInterrupted},
        {{0, 8, 8}, ExitAudit},
        {{8, 3}, ExitLogger},
        // A record not ended is never hidden behind another failure, nor behind a pass.
        {{0, 10}, ExitRecordNotEnded},
        {{10, 10}, ExitRecordNotEnded},
        {{3, 10, 130}, ExitRecordNotEnded},
        {{8, 10}, ExitRecordNotEnded},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(writeAllExitCode(c.codes), c.exitCode);
    }
}

} // namespace
