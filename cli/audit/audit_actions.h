#pragma once

struct CommandCall;

// "kelvane-cli audit ACTION" once its command line has passed its checks: list, show, export or
// verify against the store the run names. The exit code.
int runAuditAction(const CommandCall& call);
