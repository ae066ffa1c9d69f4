#pragma once

#include "app/window_audit.h"
#include "audit/audit_failure.h"
#include "audit/store_location.h"

// The store the window records into and reads from: the one KELVANE_AUDIT_DB or the settings
// file names, else the default; a store named in a way that cannot be read is refused rather
// than passed over, the failure never showing the text given (it may hold a password), and so
// is every store while the settings file cannot be read.
AuditOutcome<StoreLocation> windowStoreLocation(const WindowAudit& audit);
