#pragma once

#include "audit/chain_verifier.h"

#include <optional>
#include <vector>

// The rules verify holds each chain to, record by record and then along the chain.

// What can be told of one record on its own, before the walk along its chain.
struct CheckedRecord {
    bool authentic = false;  // signed by its chain's key, as a record of that chain
    bool consistent = false; // its columns and its ending are those it signed
    qint64 chainIndex = 0;
    QByteArray previousHash;
    QByteArray hash;
    // The key a record of the chain's station names where that is not the chain's key, else
    // empty: the key of the chain's first record tells a replaced key.
    QString otherKey;
};

// A record against its chain: its signatures, its hash, and whether its columns and ending are
// those it signed. Safe to run for many records at once.
CheckedRecord checkRecord(const StoredRecord& row, const StoredChain& chain);

// The first problem of a chain, walking its records (their places in the store, with their
// checks) in the order of their sequence numbers; nothing when the chain holds. The walk needs
// nothing more of a record than its check, so the records themselves need not be kept.
std::optional<VerifyProblem> walkChain(const StoredChain& chain,
                                       const std::vector<qint64>& sequences,
                                       const std::vector<const CheckedRecord*>& checked);
