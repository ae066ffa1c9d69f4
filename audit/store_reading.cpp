#include "audit/store_reading.h"

AuditOutcome<std::vector<AuditRecord>> readRecords(AuditStore& store, const AuditFilter& filter) {
    auto rows = store.records(filter);
    if (!rows) {
        return rows.failure();
    }
    std::vector<AuditRecord> found;
    found.reserve(rows->size());
    for (const StoredRecord& row : *rows) {
        auto record = AuditRecord::fromBegunBytes(row.begun);
        if (!record) {
            continue; // verify names it
        }
        record->sequence = row.sequence;
        if (auto closing = AuditRecord::closingFromBytes(row.closing)) {
            record->closing = closing->closing;
        }
        found.push_back(std::move(*record));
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
