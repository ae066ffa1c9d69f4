#pragma once

// The exit codes of kelvane-cli, as its help and manual page give them.
enum ExitCode : int {
    ExitDone = 0,       // done
    ExitUsage = 1,      // the command line is wrong
    ExitBadInput = 2,   // a bad template or input; nothing was sent
    ExitLogger = 3,     // the logger refused, did not answer, or did not read back what was written
    ExitNotFound = 4,   // no logger found
    ExitCannotOpen = 5, // a logger was found but cannot be opened
    ExitAmbiguous = 6,  // several loggers match
    ExitRunLog = 7,     // the run log could not be written; the loggers written but not logged
                        // are listed
    ExitAudit = 8, // the audit trail could not be written, nothing was sent; or it cannot be read
    ExitAuditVerify = 9,     // the audit trail does not verify: a record was edited, deleted,
                             // inserted or put out of order
    ExitRecordNotEnded = 10, // the logger was changed (or may have been) but its audit record
                             // could not be ended; the message says what the logger has taken
    ExitInterrupted = 130,   // a second Ctrl-C or SIGTERM stopped a write before its next command;
                             // the message says which settings were sent
};
