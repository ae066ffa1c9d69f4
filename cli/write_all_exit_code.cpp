/*
 * Folds the loggers' exit codes into one: successes are dropped, then the failures are tested in
 * order of precedence.
 */
#include "cli/write_all_exit_code.h"

#include "cli/exit_codes.h"

#include <algorithm>

int writeAllExitCode(const std::vector<int>& loggerCodes) {
    std::vector<int> failures;
    std::copy_if(loggerCodes.begin(), loggerCodes.end(), std::back_inserter(failures),
                 [](int code) { return code != ExitDone; });
    if (failures.empty()) {
        return ExitDone;
    }
    const auto any = [&failures](int code) {
        return std::find(failures.begin(), failures.end(), code) != failures.end();
    };
    // Tested before the interrupt, so that 130 and 10 together give 10 in either order.
    if (any(ExitRecordNotEnded)) {
        return ExitRecordNotEnded;
    }
    if (any(ExitInterrupted)) {
        return ExitInterrupted;
    }
    // The failures are not empty here. Codes 0, 5, 5 give 5, while 2, 5 give 3.
    const int first = failures.front();
    const bool alike =
        std::all_of(failures.begin(), failures.end(), [first](int code) { return code == first; });
    if (alike && (first == ExitBadInput || first == ExitCannotOpen || first == ExitAudit)) {
        return first;
    }
    return ExitLogger;
}
