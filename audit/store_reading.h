#pragma once

#include "audit/audit_failure.h"
#include "audit/audit_record.h"
#include "audit/audit_store.h"
#include "audit/chain_verifier.h"

#include <functional>
#include <vector>

// Reading a store needs no station and no key: what `audit list` and `audit verify` do, and
// what AuditTrail does for its own station.

// The records that `filter` picks, oldest first, with their endings; a record whose bytes are
// not a record's is left out (verify names it).
AuditOutcome<std::vector<AuditRecord>> readRecords(AuditStore& store,
                                                   const AuditFilter& filter = {});

// Hands each record that `filter` picks to `take` as the store reads it, oldest first, holding
// none of them; a record whose bytes are not a record's is passed over.
AuditStatus eachReadRecord(AuditStore& store, const AuditFilter& filter,
                           const std::function<void(AuditRecord)>& take);

// Checks every chain of the store.
AuditOutcome<VerifyReport> verifyStore(AuditStore& store);
