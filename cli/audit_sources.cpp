#include "cli/audit_sources.h"

#include <QtGlobal>

AuditSources AuditSources::ofThisProcess() {
    return {qEnvironmentVariable("KELVANE_AUDIT_DB"), {}};
}
