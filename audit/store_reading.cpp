#include "audit/store_reading.h"

namespace {

// The record a stored row holds, with its place and its ending; nothing when its bytes are
// not a record's.
std::optional<AuditRecord> recordOf(const StoredRecord& row) {
    auto record = AuditRecord::fromBegunBytes(row.begun);
    if (!record) {
        return std::nullopt;
    }
    record->sequence = row.sequence;
    if (auto closing = AuditRecord::closingFromBytes(row.closing)) {
        record->closing = closing->closing;
    }
    return record;
}

} // namespace

AuditStatus eachReadRecord(AuditStore& store, const AuditFilter& filter,
                           const std::function<void(AuditRecord)>& take) {
    return store.eachRecord(filter, [&](StoredRecord row) {
        if (auto record = recordOf(row)) {
            take(std::move(*record));
        } // else verify names it
    });
}

AuditOutcome<std::vector<AuditRecord>> readRecords(AuditStore& store, const AuditFilter& filter) {
    std::vector<AuditRecord> found;
    auto read = eachReadRecord(store, filter,
                               [&](AuditRecord record) { found.push_back(std::move(record)); });
    if (!read) {
        return read.failure();
    }
    return found;
}

AuditOutcome<VerifyReport> verifyStore(AuditStore& store) {
    auto chains = store.chains();
    if (!chains) {
        return chains.failure();
    }
    ChainVerifier verifier(std::move(*chains));
    auto read = store.eachRecord([&](StoredRecord record) { verifier.add(std::move(record)); });
    if (!read) {
        return read.failure();
    }
    return verifier.finish();
}
