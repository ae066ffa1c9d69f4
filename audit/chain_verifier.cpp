#include "audit/chain_verifier.h"

#include "audit/audit_record.h"
#include "audit/station_key.h"

#include <QCoreApplication>
#include <QSet>
#include <algorithm>
#include <map>
#include <thread>

namespace {

using Kind = VerifyProblem::Kind;

// What can be told of one record on its own, before the walk along its chain.
struct CheckedRecord {
    bool authentic = false;  // signed by its chain's key, as a record of that chain
    bool consistent = false; // its columns and its ending are those it signed
    qint64 chainIndex = 0;
    QByteArray previousHash;
    QByteArray hash;
};

bool closingHolds(const StoredRecord& row, const StoredChain& chain, const QByteArray& hash) {
    if (row.closing.isEmpty()) {
        return row.closingSignature.isEmpty() && row.ending.isEmpty();
    }
    if (!StationKey::verify(chain.publicKey, row.closing, row.closingSignature)) {
        return false;
    }
    const auto closing = AuditRecord::closingFromBytes(row.closing);
    return closing && closing->begunHash == hash &&
           auditEndingWord(closing->closing.end.ending) == row.ending;
}

CheckedRecord check(const StoredRecord& row, const StoredChain& chain) {
    CheckedRecord checked;
    checked.hash = StationKey::sha256(row.begun);
    const auto content = AuditRecord::fromBegunBytes(row.begun);
    if (!content) {
        return checked;
    }
    checked.chainIndex = content->chainIndex;
    checked.previousHash = content->previousHash;
    checked.authentic = content->station == chain.station &&
                        content->keyFingerprint == chain.fingerprint &&
                        StationKey::verify(chain.publicKey, row.begun, row.begunSignature);
    checked.consistent =
        row.chainIndex == content->chainIndex && row.utcTime == content->utcTime &&
        row.operatorAccount == content->by.account && row.deviceId == content->entry.deviceId &&
        row.action == content->entry.action && closingHolds(row, chain, checked.hash);
    return checked;
}

VerifyProblem problem(Kind kind, const StoredChain& chain, qint64 sequence, QString detail) {
    return VerifyProblem{kind, chain.chainId, chain.station, sequence, std::move(detail)};
}

QString tr(const char* text) {
    return QCoreApplication::translate("AuditVerify", text);
}

// The first fault of the chain's own row: a key that is not the one its records name.
std::optional<VerifyProblem> keyProblem(const StoredChain& chain,
                                        const std::vector<const StoredRecord*>& rows) {
    if (StationKey::fingerprintOf(chain.publicKey) != chain.fingerprint) {
        return problem(Kind::KeyReplaced, chain, 0,
                       tr("the public key does not have the fingerprint stored beside it"));
    }
    if (!rows.empty()) {
        const auto first = AuditRecord::fromBegunBytes(rows.front()->begun);
        if (first && first->station == chain.station &&
            first->keyFingerprint != chain.fingerprint) {
            return problem(Kind::KeyReplaced, chain, rows.front()->sequence,
                           tr("the records were signed by the key %1, not by the stored one")
                               .arg(first->keyFingerprint));
        }
    }
    return std::nullopt;
}

std::optional<VerifyProblem> walk(const StoredChain& chain,
                                  const std::vector<const StoredRecord*>& rows,
                                  const std::vector<const CheckedRecord*>& checked) {
    if (auto key = keyProblem(chain, rows)) {
        return key;
    }
    qint64 expectedIndex = 1;
    QByteArray expectedPrevious(32, '\0');
    QSet<QByteArray> seen;
    const auto fitsHere = [&](size_t at) {
        return at < checked.size() && checked[at]->authentic &&
               checked[at]->chainIndex == expectedIndex &&
               checked[at]->previousHash == expectedPrevious;
    };
    for (size_t at = 0; at < rows.size(); ++at) {
        const CheckedRecord& record = *checked[at];
        const qint64 sequence = rows[at]->sequence;
        if (!record.authentic) {
            const bool pastTheHead = at + 1 == rows.size() &&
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
    const qint64 lastSequence = rows.empty() ? 0 : rows.back()->sequence;
    if (!StationKey::verify(
            chain.publicKey,
            chainHeadBytes(chain.station, chain.fingerprint, chain.headIndex, chain.headHash),
            chain.headSignature)) {
        return problem(Kind::Edited, chain, 0, tr("the chain's head does not match its signature"));
    }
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

// Records read together, checked together by one worker.
struct Batch {
    std::vector<StoredRecord> rows;
    std::vector<const StoredChain*> chainOf;
    std::vector<CheckedRecord> checked;
};

constexpr size_t batchSize = 512;

} // namespace

QString verifyProblemWord(VerifyProblem::Kind kind) {
    switch (kind) {
    case Kind::Edited:
        return QStringLiteral("edited");
    case Kind::Deleted:
        return QStringLiteral("deleted");
    case Kind::Inserted:
        return QStringLiteral("inserted");
    case Kind::OutOfOrder:
        return QStringLiteral("out-of-order");
    case Kind::Truncated:
        return QStringLiteral("truncated");
    case Kind::KeyReplaced:
        return QStringLiteral("key-replaced");
    }
    return {};
}

QString VerifyProblem::text() const {
    const QString where =
        sequence > 0 ? tr("record %1 of chain %2 (%3)").arg(sequence).arg(chainId).arg(station)
                     : tr("chain %1 (%2)").arg(chainId).arg(station);
    return tr("%1: %2: %3").arg(where, verifyProblemWord(kind), detail);
}

// The records go to the checks in rounds of one batch per processor: while the threads of one
// round check, the next round is read; a round's threads are joined before the next starts.
struct ChainVerifier::Work {
    std::vector<StoredChain> chains;
    std::map<qint64, const StoredChain*> chainById;
    // Every batch handed to a round, in the order read.
    std::vector<std::unique_ptr<Batch>> batches;
    std::unique_ptr<Batch> filling = std::make_unique<Batch>();
    std::vector<Batch*> nextRound;
    std::vector<std::jthread> round;
    size_t roundSize = std::max(std::thread::hardware_concurrency(), 1u);
    std::vector<VerifyProblem> orphans;
    qint64 records = 0;

    void closeBatch() {
        if (filling->rows.empty()) {
            return;
        }
        nextRound.push_back(filling.get());
        batches.push_back(std::move(filling));
        filling = std::make_unique<Batch>();
    }

    void startRound() {
        round.clear(); // joins the round before
        for (Batch* batch : nextRound) {
            round.emplace_back([batch] {
                batch->checked.resize(batch->rows.size());
                for (size_t at = 0; at < batch->rows.size(); ++at) {
                    batch->checked[at] = check(batch->rows[at], *batch->chainOf[at]);
                }
            });
        }
        nextRound.clear();
    }
};

ChainVerifier::ChainVerifier(std::vector<StoredChain> chains) : work_(std::make_unique<Work>()) {
    work_->chains = std::move(chains);
    for (const StoredChain& chain : work_->chains) {
        work_->chainById.emplace(chain.chainId, &chain);
    }
}

ChainVerifier::~ChainVerifier() = default;

void ChainVerifier::add(StoredRecord record) {
    ++work_->records;
    const auto chain = work_->chainById.find(record.chainId);
    if (chain == work_->chainById.end()) {
        work_->orphans.push_back(VerifyProblem{Kind::Inserted, record.chainId, QString(),
                                               record.sequence, tr("it belongs to no chain")});
        return;
    }
    work_->filling->rows.push_back(std::move(record));
    work_->filling->chainOf.push_back(chain->second);
    if (work_->filling->rows.size() == batchSize) {
        work_->closeBatch();
        if (work_->nextRound.size() == work_->roundSize) {
            work_->startRound();
        }
    }
}

VerifyReport ChainVerifier::finish() {
    work_->closeBatch();
    work_->startRound();
    work_->round.clear(); // joins the last round
    std::map<qint64, std::pair<std::vector<const StoredRecord*>, std::vector<const CheckedRecord*>>>
        byChain;
    for (const auto& batch : work_->batches) {
        for (size_t at = 0; at < batch->rows.size(); ++at) {
            auto& [rows, checked] = byChain[batch->rows[at].chainId];
            rows.push_back(&batch->rows[at]);
            checked.push_back(&batch->checked[at]);
        }
    }
    VerifyReport report;
    report.records = work_->records;
    report.problems = work_->orphans;
    for (const StoredChain& chain : work_->chains) {
        const auto& [rows, checked] = byChain[chain.chainId];
        ChainReport chainReport{chain.chainId, chain.station, chain.fingerprint,
                                static_cast<qint64>(rows.size()), walk(chain, rows, checked)};
        if (chainReport.problem) {
            report.problems.push_back(*chainReport.problem);
        }
        report.chains.push_back(std::move(chainReport));
    }
    return report;
}

VerifyReport verifyChains(const std::vector<StoredChain>& chains,
                          const std::vector<StoredRecord>& records) {
    ChainVerifier verifier(chains);
    for (const StoredRecord& record : records) {
        verifier.add(record);
    }
    return verifier.finish();
}
