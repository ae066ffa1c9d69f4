#pragma once

#include "app/window_audit.h"
#include "audit/audit_failure.h"
#include "audit/store_location.h"

// The store the window reads from: the one KELVANE_AUDIT_DB or the settings file names, else
// the machine's policy's, else the default; a store named in a way that cannot be read is
// refused rather than passed over, the failure never showing the text given (it may hold a
// password), and so is every store while the settings or the policy file cannot be read.
AuditOutcome<StoreLocation> windowStoreLocation(const WindowAudit& audit);

// The store the window records its changes to loggers in: the policy's where it names one,
// else as windowStoreLocation. Refused as well where KELVANE_AUDIT_DB or the settings file
// names another store than the policy's, and where the store keeps nothing (":memory:").
AuditOutcome<StoreLocation> windowChangeStoreLocation(const WindowAudit& audit);
