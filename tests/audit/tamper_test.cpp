#include "store_cases.h"

#include <functional>

// What someone with write access to the database might do to the records, and what verify
// names for it. Every case starts from one chain of five ended writes.

namespace {

using Sequences = std::vector<qint64>;

// A change to the store, giving the sequence number of the record verify must name (0 for the
// chain's own row), and what verify must call it.
struct Tamper {
    const char* name;
    std::function<qint64(TestStore&, const Sequences&)> apply;
    VerifyProblem::Kind found;
};

void PrintTo(const Tamper& tamper, std::ostream* out) {
    *out << tamper.name;
}

QByteArray column(TestStore& store, const char* name, qint64 sequence) {
    return store
        .sqlValue(QStringLiteral("SELECT %1 FROM audit_record WHERE sequence = ?")
                      .arg(QLatin1String(name)),
                  {sequence})
        .toByteArray();
}

void setColumns(TestStore& store, qint64 sequence, const QStringList& names,
                const QVariantList& values) {
    QStringList assignments;
    for (const QString& name : names) {
        assignments.append(name + QStringLiteral(" = ?"));
    }
    store.sql(
        QStringLiteral("UPDATE audit_record SET %1 WHERE sequence = ?").arg(assignments.join(u',')),
        values + QVariantList{sequence});
}

void moveRecord(TestStore& store, qint64 from, qint64 to) {
    store.sql(QStringLiteral("UPDATE audit_record SET sequence = ? WHERE sequence = ?"),
              {to, from});
}

// A key that is not the station's, as a forger would have.
StationKey forgersKey() {
    StationKey::Seed seed{};
    seed.fill(7);
    return StationKey::fromSeed(seed);
}

const std::vector<Tamper>& tampers() {
    static const std::vector<Tamper> all = {
        {"aChangedValue",
         [](TestStore& store, const Sequences& records) -> qint64 {
             QByteArray begun = column(store, "begun", records[2]);
             begun.replace("\"tempHigh\":8", "\"tempHigh\":9");
             setColumns(store, records[2], {QStringLiteral("begun")}, {begun});
             return records[2];
         },
         VerifyProblem::Kind::Edited},
        {"aChangedDeviceIdInSignedBytesAndColumn",
         [](TestStore& store, const Sequences& records) -> qint64 {
             QByteArray begun = column(store, "begun", records[2]);
             begun.replace("W0003", "W0009");
             setColumns(store, records[2], {QStringLiteral("begun"), QStringLiteral("device_id")},
                        {begun, QStringLiteral("W0009")});
             return records[2];
         },
         VerifyProblem::Kind::Edited},
        {"aChangedListedColumnOnly",
         [](TestStore& store, const Sequences& records) -> qint64 {
             setColumns(store, records[2], {QStringLiteral("device_id")},
                        {QStringLiteral("W0009")});
             return records[2];
         },
         VerifyProblem::Kind::Edited},
        {"aChangedEnding",
         [](TestStore& store, const Sequences& records) -> qint64 {
             QByteArray closing = column(store, "closing", records[2]);
             closing.replace("\"ending\":\"done\"", "\"ending\":\"refused\"");
             setColumns(store, records[2], {QStringLiteral("closing"), QStringLiteral("ending")},
                        {closing, QStringLiteral("refused")});
             return records[2];
         },
         VerifyProblem::Kind::Edited},
        {"anEndingMovedFromAnotherRecord",
         [](TestStore& store, const Sequences& records) -> qint64 {
             setColumns(store, records[2],
                        {QStringLiteral("closing"), QStringLiteral("closing_signature")},
                        {column(store, "closing", records[1]),
                         column(store, "closing_signature", records[1])});
             return records[2];
         },
         VerifyProblem::Kind::Edited},
        {"aDeletedRecord",
         [](TestStore& store, const Sequences& records) -> qint64 {
             store.sql(QStringLiteral("DELETE FROM audit_record WHERE sequence = ?"), {records[2]});
             return records[3];
         },
         VerifyProblem::Kind::Deleted},
        {"anInsertedRecord",
         [](TestStore& store, const Sequences& records) -> qint64 {
             // Makes room after the third record, as an insert among them needs.
             for (int at = 4; at >= 3; --at) {
                 moveRecord(store, records[at], records[at] + 1000);
             }
             auto forged = AuditRecord::fromBegunBytes(column(store, "begun", records[3] + 1000));
             if (!forged) {
                 ADD_FAILURE() << "the fourth record does not read back";
                 return -1;
             }
             forged->entry.deviceId = QStringLiteral("W0666");
             const QByteArray begun = forged->begunBytes();
             store.sql(
                 QStringLiteral(
                     "INSERT INTO audit_record (sequence, chain_id, chain_index, utc_time, "
                     "operator, device_id, action, begun, begun_signature) SELECT ?, chain_id, "
                     "chain_index, utc_time, operator, ?, action, ?, ? FROM audit_record "
                     "WHERE sequence = ?"),
                 {records[3], QStringLiteral("W0666"), begun, forgersKey().sign(begun),
                  records[3] + 1000});
             return records[3];
         },
         VerifyProblem::Kind::Inserted},
        {"aForgedRecordAtTheEnd",
         [](TestStore& store, const Sequences& records) -> qint64 {
             AuditRecord forged = *AuditRecord::fromBegunBytes(column(store, "begun", records[4]));
             forged.chainIndex = 6;
             forged.previousHash = StationKey::sha256(column(store, "begun", records[4]));
             const QByteArray begun = forged.begunBytes();
             store.sql(
                 QStringLiteral(
                     "INSERT INTO audit_record (sequence, chain_id, chain_index, utc_time, "
                     "operator, device_id, action, begun, begun_signature) SELECT ?, chain_id, "
                     "6, utc_time, operator, device_id, action, ?, ? FROM audit_record "
                     "WHERE sequence = ?"),
                 {records[4] + 1000, begun, forgersKey().sign(begun), records[4]});
             return records[4] + 1000;
         },
         VerifyProblem::Kind::Inserted},
        {"aCopyOfAnEarlierRecordAtTheEnd",
         [](TestStore& store, const Sequences& records) -> qint64 {
             store.sql(
                 QStringLiteral(
                     "INSERT INTO audit_record (sequence, chain_id, chain_index, utc_time, "
                     "operator, device_id, action, begun, begun_signature) SELECT ?, chain_id, "
                     "chain_index, utc_time, operator, device_id, action, begun, "
                     "begun_signature FROM audit_record WHERE sequence = ?"),
                 {records[4] + 1000, records[1]});
             return records[4] + 1000;
         },
         VerifyProblem::Kind::Inserted},
        {"twoSwappedRecords",
         [](TestStore& store, const Sequences& records) -> qint64 {
             moveRecord(store, records[1], records[4] + 1000);
             moveRecord(store, records[2], records[1]);
             moveRecord(store, records[4] + 1000, records[2]);
             return records[1];
         },
         VerifyProblem::Kind::OutOfOrder},
        {"aTruncatedChain",
         [](TestStore& store, const Sequences& records) -> qint64 {
             store.sql(QStringLiteral("DELETE FROM audit_record WHERE sequence >= ?"),
                       {records[3]});
             return records[2];
         },
         VerifyProblem::Kind::Truncated},
        {"aTruncatedChainWithItsHeadMovedBack",
         [](TestStore& store, const Sequences& records) -> qint64 {
             const QByteArray third = column(store, "begun", records[2]);
             store.sql(QStringLiteral("DELETE FROM audit_record WHERE sequence >= ?"),
                       {records[3]});
             store.sql(QStringLiteral("UPDATE audit_chain SET head_index = 3, head_hash = ?"),
                       {StationKey::sha256(third)});
             return 0;
         },
         VerifyProblem::Kind::Edited},
        {"aReplacedPublicKey",
         [](TestStore& store, const Sequences&) -> qint64 {
             store.sql(QStringLiteral("UPDATE audit_chain SET public_key = ?"),
                       {forgersKey().publicKey()});
             return 0;
         },
         VerifyProblem::Kind::KeyReplaced},
        {"aReplacedPublicKeyWithItsFingerprint",
         [](TestStore& store, const Sequences& records) -> qint64 {
             const StationKey forger = forgersKey();
             store.sql(QStringLiteral("UPDATE audit_chain SET public_key = ?, fingerprint = ?"),
                       {forger.publicKey(), forger.fingerprint()});
             return records[0];
         },
         VerifyProblem::Kind::KeyReplaced},
    };
    return all;
}

class TamperedStore : public ::testing::TestWithParam<std::tuple<StoreKind, Tamper>> {
  protected:
    TestStore store{std::get<0>(GetParam())};
    StillClock clock;
};

TEST_P(TamperedStore, isNamedByVerifyAtItsFirstChangedRecord) {
    const Tamper& tamper = std::get<1>(GetParam());
    auto trail = store.open(testStation(), clock);
    ASSERT_TRUE(trail);
    appendWrites(*trail, 5);
    Sequences records;
    for (const AuditRecord& record : recordsOf(*trail)) {
        records.push_back(record.sequence);
    }
    ASSERT_EQ(records.size(), 5u);
    ASSERT_TRUE(verifyOf(*trail).ok());

    const qint64 named = tamper.apply(store, records);

    const VerifyReport report = verifyOf(*trail);
    ASSERT_EQ(report.problems.size(), 1u);
    const VerifyProblem& problem = report.problems.front();
    EXPECT_EQ(verifyProblemWord(problem.kind), verifyProblemWord(tamper.found))
        << problem.text().toStdString();
    EXPECT_EQ(problem.sequence, named) << problem.text().toStdString();
    EXPECT_EQ(problem.station, QStringLiteral("ann@bench-1"));
    ASSERT_EQ(report.chains.size(), 1u);
    EXPECT_EQ(problem.chainId, report.chains.front().chainId);
    EXPECT_TRUE(report.chains.front().problem);
}

INSTANTIATE_TEST_SUITE_P(Stores, TamperedStore,
                         ::testing::Combine(::testing::Values(StoreKind::SQLite,
                                                              StoreKind::PostgreSQL),
                                            ::testing::ValuesIn(tampers())),
                         [](const ::testing::TestParamInfo<std::tuple<StoreKind, Tamper>>& info) {
                             return storeName(std::get<0>(info.param)) + "_" +
                                    std::get<1>(info.param).name;
                         });

TEST(TamperedChains, areEachNamedWhileTheUntouchedOnesStillVerify) {
    TestStore store(StoreKind::SQLite);
    StillClock clock;
    auto ann = store.open(testStation(QStringLiteral("ann")), clock);
    auto bob = store.open(testStation(QStringLiteral("bob")), clock);
    auto cy = store.open(testStation(QStringLiteral("cy")), clock);
    ASSERT_TRUE(ann && bob && cy);
    appendWrites(*ann, 2);
    appendWrites(*bob, 2);
    appendWrites(*cy, 2);
    const auto records = recordsOf(*ann);
    ASSERT_EQ(records.size(), 6u);
    store.sql(QStringLiteral("DELETE FROM audit_record WHERE sequence = ?"), {records[0].sequence});
    store.sql(QStringLiteral("UPDATE audit_record SET action = 'read' WHERE sequence = ?"),
              {records[5].sequence});

    const VerifyReport report = verifyOf(*ann);
    ASSERT_EQ(report.problems.size(), 2u);
    EXPECT_EQ(report.problems[0].station, QStringLiteral("ann@bench-1"));
    EXPECT_EQ(report.problems[0].kind, VerifyProblem::Kind::Deleted);
    EXPECT_EQ(report.problems[1].station, QStringLiteral("cy@bench-1"));
    EXPECT_EQ(report.problems[1].kind, VerifyProblem::Kind::Edited);
    EXPECT_EQ(report.problems[1].sequence, records[5].sequence);
    ASSERT_EQ(report.chains.size(), 3u);
    EXPECT_FALSE(report.chains[1].problem);
}

} // namespace
