#include "audit/chain_verifier.h"

#include "audit/chain_rules.h"

#include <QCoreApplication>
#include <algorithm>
#include <deque>
#include <map>
#include <thread>

namespace {

using Kind = VerifyProblem::Kind;

QString tr(const char* text) {
    return QCoreApplication::translate("AuditVerify", text);
}

// Records read together, checked together by one worker, which then lets go of the records
// and keeps what the walk along their chains needs: their places, chains and checks.
struct Batch {
    std::vector<StoredRecord> rows;
    std::vector<const StoredChain*> chainOf;
    std::vector<qint64> sequences;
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

// Each batch is checked on a thread of its own as soon as it is read, at most one thread per
// processor at a time: before another starts, the oldest is joined. The threads are declared
// after the batches they check, so they are joined before the batches go.
struct ChainVerifier::Work {
    std::vector<StoredChain> chains;
    std::map<qint64, const StoredChain*> chainById;
    // Every batch handed to a thread, in the order read.
    std::vector<std::unique_ptr<Batch>> batches;
    std::unique_ptr<Batch> filling = std::make_unique<Batch>();
    std::deque<std::jthread> checking;
    size_t processors = std::max(std::thread::hardware_concurrency(), 1u);
    std::vector<VerifyProblem> orphans;
    qint64 records = 0;

    void checkFilledBatch() {
        if (filling->rows.empty()) {
            return;
        }
        if (checking.size() == processors) {
            checking.pop_front(); // joins the oldest
        }
        checking.emplace_back([batch = filling.get()] {
            batch->checked.resize(batch->rows.size());
            batch->sequences.resize(batch->rows.size());
            for (size_t at = 0; at < batch->rows.size(); ++at) {
                batch->checked[at] = checkRecord(batch->rows[at], *batch->chainOf[at]);
                batch->sequences[at] = batch->rows[at].sequence;
            }
            std::vector<StoredRecord>().swap(batch->rows);
        });
        batches.push_back(std::move(filling));
        filling = std::make_unique<Batch>();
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
        work_->checkFilledBatch();
    }
}

VerifyReport ChainVerifier::finish() {
    work_->checkFilledBatch();
    work_->checking.clear(); // joins every thread
    std::map<qint64, std::pair<std::vector<qint64>, std::vector<const CheckedRecord*>>> byChain;
    for (const auto& batch : work_->batches) {
        for (size_t at = 0; at < batch->sequences.size(); ++at) {
            auto& [sequences, checked] = byChain[batch->chainOf[at]->chainId];
            sequences.push_back(batch->sequences[at]);
            checked.push_back(&batch->checked[at]);
        }
    }
    VerifyReport report;
    report.records = work_->records;
    report.problems = work_->orphans;
    for (const StoredChain& chain : work_->chains) {
        const auto& [sequences, checked] = byChain[chain.chainId];
        ChainReport chainReport{chain.chainId, chain.station, chain.fingerprint,
                                static_cast<qint64>(sequences.size()),
                                walkChain(chain, sequences, checked)};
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
