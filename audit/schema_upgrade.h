#pragma once

#include "audit/audit_failure.h"

#include <functional>
#include <vector>

class SqlConnection;

// One step of the store's schema: what turns a store of version `version - 1` into one of
// `version`. A step adds to what is there and never rewrites a record's stored bytes, so that
// every signature still holds after it.
struct SchemaStep {
    int version;
    std::function<AuditStatus(SqlConnection&)> apply;
};

// The steps of this version of the tool, the first one making version 1 from nothing. A later
// version appends its step here.
const std::vector<SchemaStep>& schemaSteps();

// Brings the store to the last of `steps`, in one transaction under the write lock so that two
// processes starting at once upgrade it once. A store of a newer version than the steps know is
// refused and left as it is.
AuditStatus upgradeSchema(SqlConnection& connection,
                          const std::vector<SchemaStep>& steps = schemaSteps());

// The version the store holds now; 0 for an empty store.
AuditOutcome<int> schemaVersion(SqlConnection& connection);
