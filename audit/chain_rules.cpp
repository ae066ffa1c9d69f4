/*
 * Judges an audit chain in two stages. checkRecord takes one record alone, parses its signed bytes
 * and notes whether its signatures, columns and ending hold; walkChain then goes through those
 * results in sequence order, carrying the expected index and previous hash from record to record.
 * The walk stops at its first fault, so the order of its tests decides which kind of problem is
 * reported. ChainVerifier runs the first stage on worker threads and the second after joining
 * them.
 */
#include "audit/chain_rules.h"

#include "audit/audit_record.h"
#include "audit/station_key.h"

#include <QCoreApplication>
#include <QSet>
#include <algorithm>

namespace {

using Kind = VerifyProblem::Kind;

bool closingHolds(const StoredRecord& row, const StoredChain& chain, const QByteArray& hash) {
    // A record without a closing must carry neither a closing signature nor an ending, so an
    // ending column filled in without signed bytes fails.
    if (row.closing.isEmpty()) {
        return row.closingSignature.isEmpty() && row.ending.isEmpty();
    }
    if (!StationKey::verify(chain.publicKey, row.closing, row.closingSignature)) {
        return false;
    }
    const auto closing = AuditRecord::closingFromBytes(row.closing);
    // The signed closing names the hash of the begun bytes, so a genuine closing moved here from
    // another record of the chain fails.
    return closing && closing->begunHash == hash &&
           auditEndingWord(closing->closing.end.ending) == row.ending;
}

} // namespace

CheckedRecord checkRecord(const StoredRecord& row, const StoredChain& chain) {
    CheckedRecord checked;
    checked.hash = StationKey::sha256(row.begun);
    const auto content = AuditRecord::fromBegunBytes(row.begun);
    if (!content) {
        return checked;
    }
    checked.chainIndex = content->chainIndex;
    checked.previousHash = content->previousHash;
    if (content->station == chain.station && content->keyFingerprint != chain.fingerprint) {
        checked.otherKey = content->keyFingerprint;
    }
    // Station and fingerprint are compared as well as the signature, so bytes the same key signed
    // for another station do not pass as this chain's.
    checked.authentic = content->station == chain.station &&
                        content->keyFingerprint == chain.fingerprint &&
                        StationKey::verify(chain.publicKey, row.begun, row.begunSignature);
    checked.consistent =
        row.chainIndex == content->chainIndex && row.utcTime == content->utcTime &&
        row.operatorAccount == content->by.account && row.deviceId == content->entry.loggerName() &&
        row.action == content->entry.action && closingHolds(row, chain, checked.hash);
    return checked;
}

namespace {

VerifyProblem problem(Kind kind, const StoredChain& chain, qint64 sequence, QString detail) {
    return VerifyProblem{kind, chain.chainId, chain.station, sequence, std::move(detail)};
}

QString tr(const char* text) {
    return QCoreApplication::translate("AuditVerify", text);
}

// The first fault of the chain's own row: a key that is not the one its records name.
std::optional<VerifyProblem> keyProblem(const StoredChain& chain,
                                        const std::vector<qint64>& sequences,
                                        const std::vector<const CheckedRecord*>& checked) {
    if (StationKey::fingerprintOf(chain.publicKey) != chain.fingerprint) {
        return problem(Kind::KeyReplaced, chain, 0,
                       tr("the public key does not have the fingerprint stored beside it"));
    }
    // Only the first record is consulted; a later one naming another key is left to the walk,
    // where it counts as not authentic.
    if (!checked.empty() && !checked.front()->otherKey.isEmpty()) {
        return problem(Kind::KeyReplaced, chain, sequences.front(),
                       tr("the records were signed by the key %1, not by the stored one")
                           .arg(checked.front()->otherKey));
    }
    return std::nullopt;
}

} // namespace

std::optional<VerifyProblem> walkChain(const StoredChain& chain,
                                       const std::vector<qint64>& sequences,
                                       const std::vector<const CheckedRecord*>& checked) {
    if (auto key = keyProblem(chain, sequences, checked)) {
        return key;
    }
    qint64 expectedIndex = 1;
    // The first record must have index 1 and name 32 zero bytes as its previous hash; a chain
    // without records leaves both values as they start.
    QByteArray expectedPrevious(32, '\0');
    QSet<QByteArray> seen;
    const auto fitsHere = [&](size_t at) {
        return at < checked.size() && checked[at]->authentic &&
               checked[at]->chainIndex == expectedIndex &&
               checked[at]->previousHash == expectedPrevious;
    };
    for (size_t at = 0; at < sequences.size(); ++at) {
        const CheckedRecord& record = *checked[at];
        const qint64 sequence = sequences[at];
        if (!record.authentic) {
            // If the next record fits the place this one holds, or the head already matches what
            // came before it, the chain is complete without this record and it is reported as
            // inserted. If record 5 was altered instead, the next has index 6 while 5 is expected,
            // so the answer is Edited.
            const bool pastTheHead = at + 1 == sequences.size() &&
                                     expectedIndex - 1 == chain.headIndex &&
                                     expectedPrevious == chain.headHash;
            if (fitsHere(at + 1) || pastTheHead) {
                return problem(Kind::Inserted, chain, sequence,
                               tr("it is not signed by the chain's key, and the chain holds "
                                  "without it"));
            }
            return problem(Kind::Edited, chain, sequence,
                           tr("its signed part does not match its signature"));
        }
        // Tested before the place, because a copy's index lies below expectedIndex and it would
        // otherwise be reported as out of order.
        if (seen.contains(record.hash)) {
            return problem(Kind::Inserted, chain, sequence,
                           tr("it is a copy of an earlier record"));
        }
        if (fitsHere(at)) {
            if (!record.consistent) {
                return problem(Kind::Edited, chain, sequence,
                               tr("its columns or its ending differ from what was signed"));
            }
            seen.insert(record.hash);
            expectedPrevious = record.hash;
            ++expectedIndex;
            continue;
        }
        // With 4 expected and 7 found, records 4 to 6 are reported missing, unless an authentic
        // record 4 stands further on; then this one is only out of place.
        if (record.chainIndex > expectedIndex) {
            const bool later =
                std::any_of(checked.begin() + static_cast<qsizetype>(at) + 1, checked.end(),
                            [&](const CheckedRecord* other) {
                                return other->authentic && other->chainIndex == expectedIndex;
                            });
            if (!later) {
                return problem(Kind::Deleted, chain, sequence,
                               tr("the chain's records %1 to %2 before it are missing")
                                   .arg(expectedIndex)
                                   .arg(record.chainIndex - 1));
            }
        }
        return problem(Kind::OutOfOrder, chain, sequence,
                       tr("it is the chain's record %1 where record %2 belongs")
                           .arg(record.chainIndex)
                           .arg(expectedIndex));
    }
    const qint64 last = expectedIndex - 1;
    const qint64 lastSequence = sequences.empty() ? 0 : sequences.back();
    // This comes before the comparisons below, which rely on the head's index and hash being the
    // signed ones.
    if (!StationKey::verify(
            chain.publicKey,
            chainHeadBytes(chain.station, chain.fingerprint, chain.headIndex, chain.headHash),
            chain.headSignature)) {
        return problem(Kind::Edited, chain, 0, tr("the chain's head does not match its signature"));
    }
    // After eight records that hold, a head naming 10 means the end is missing, and a head naming
    // 6 means records follow the signed end.
    if (chain.headIndex > last) {
        return problem(Kind::Truncated, chain, lastSequence,
                       tr("the chain ends at its record %1, its head names record %2")
                           .arg(last)
                           .arg(chain.headIndex));
    }
    if (chain.headIndex < last || chain.headHash != expectedPrevious) {
        return problem(
            Kind::Inserted, chain, lastSequence,
            tr("the chain's head names record %1, not this last one").arg(chain.headIndex));
    }
    return std::nullopt;
}
