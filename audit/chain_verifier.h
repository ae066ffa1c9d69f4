#pragma once

#include "audit/stored_rows.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

// The first thing found wrong with a chain: which record, and what was done to it.
struct VerifyProblem {
    enum class Kind {
        Edited,      // a record's signed bytes, its listed columns or its ending were changed
        Deleted,     // records before this one are missing
        Inserted,    // this record was not made by the chain's key in its place
        OutOfOrder,  // this record is genuine but out of its place
        Truncated,   // records after the last one are missing
        KeyReplaced, // the chain's public key is not the one its records were signed with
    };

    Kind kind = Kind::Edited;
    qint64 chainId = 0;
    QString station;
    qint64 sequence = 0; // the record named; 0 when the fault is in the chain's own row
    QString detail;

    // "record 12 of chain 3 (ann@bench-2) was edited: ..."
    QString text() const;
};

QString verifyProblemWord(VerifyProblem::Kind kind);

// A chain as verify found it.
struct ChainReport {
    qint64 chainId = 0;
    QString station;
    QString fingerprint;
    qint64 records = 0;
    std::optional<VerifyProblem> problem;
};

struct VerifyReport {
    std::vector<ChainReport> chains;
    // The first problem of each chain that has one, and records of no chain.
    std::vector<VerifyProblem> problems;
    qint64 records = 0;

    bool ok() const { return problems.empty(); }
};

// Walks every chain in the order of the records' places: each record signed by its chain's key,
// each naming the hash of the record before it and its own place in the chain, its columns and
// ending those it signed, and the last one the chain's signed head.
//
// The records come one by one, as the store reads them; their signatures are checked on every
// processor while the next are read, and the chains are walked once the last has come.
class ChainVerifier {
  public:
    explicit ChainVerifier(std::vector<StoredChain> chains);
    ~ChainVerifier();
    ChainVerifier(const ChainVerifier&) = delete;
    ChainVerifier& operator=(const ChainVerifier&) = delete;

    // The next record, in the order of the sequence numbers.
    void add(StoredRecord record);
    // Waits for the checks and walks the chains. Once only.
    VerifyReport finish();

  private:
    struct Work;
    std::unique_ptr<Work> work_;
};

VerifyReport verifyChains(const std::vector<StoredChain>& chains,
                          const std::vector<StoredRecord>& records);
