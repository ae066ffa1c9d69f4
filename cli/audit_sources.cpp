/*
 * Fills the audit sources from the environment and, where the build has the audit trail, the
 * machine's policy file.
 */
#include "cli/audit_sources.h"

#ifdef KELVANE_AUDIT_TRAIL
#include "audit/audit_policy.h"
#endif

#include <QtGlobal>

AuditSources AuditSources::ofThisProcess() {
    AuditSources sources{qEnvironmentVariable("KELVANE_AUDIT_DB"), {}};
#ifdef KELVANE_AUDIT_TRAIL
    sources.policyFile = machinePolicyFile();
#endif
    return sources;
}
