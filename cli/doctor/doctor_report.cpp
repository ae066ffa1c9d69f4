/*
 * Turns the findings into an exit code, where a single node that opens outweighs others that do
 * not.
 */
#include "cli/doctor/doctor_report.h"

#include "cli/exit_codes.h"

#include <algorithm>

int doctorExitCode(const DoctorReport& report) {
    // Tested first, because any_of over an empty list is false and would give ExitCannotOpen.
    if (report.devices.empty()) {
        return ExitNotFound;
    }
    const bool anyOpens = std::any_of(report.devices.begin(), report.devices.end(),
                                      [](const NodeFinding& finding) { return finding.canOpen; });
    return anyOpens ? ExitDone : ExitCannotOpen;
}
