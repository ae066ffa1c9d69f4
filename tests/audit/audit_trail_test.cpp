/*
 * Checks how audit records are begun, ended, chained, verified and found again, with each test run
 * against every store the suite is bound to. A test opens a trail for a station, begins a record,
 * ends it with the handle begin() gave, and reads it back through recordsOf or verifyOf. Times
 * come from the fixture's clock, which moves when a test calls sleep, so expected timestamps can
 * be exact. Several trails may be open on one store at once, as two programs or two operators
 * would have them.
 */
#include "audit/command_masking.h"
#include "store_cases.h"

namespace {

using AuditTrailRecords = EachStore;

// Built anew on each call, so the test can write one copy and compare what was stored with
// another. The double quotes, the umlaut, the semicolon and the apostrophe are there to show that
// text comes back from the store unchanged.
AuditEntry provisionEntry() {
    AuditEntry entry;
    entry.frontEnd = QStringLiteral("window");
    entry.action = QStringLiteral("provision");
    entry.deviceId = QStringLiteral("QV0001");
    entry.node = QStringLiteral("/dev/hidraw3");
    entry.link = QStringLiteral("hid");
    entry.settingsBefore =
        QJsonObject{{QStringLiteral("tempHigh"), 25.5},
                    {QStringLiteral("description"), QStringLiteral("Kühlraum \"B\"")},
                    {QStringLiteral("pdfPassword"), auditPasswordMarker()}};
    entry.settingsSent = QJsonObject{{QStringLiteral("tempHigh"), 8},
                                     {QStringLiteral("pdfPassword"), QStringLiteral("changed")}};
    entry.runLog = QStringLiteral("/srv/runs/2026-03-01.csv");
    entry.reason = QStringLiteral("deviation 42; O'Brien's batch");
    return entry;
}

TEST_P(AuditTrailRecords, keepEveryFieldOfTheBegunPartAndTheEnding) {
    auto trail = store.open(testStation(), clock);
    ASSERT_TRUE(trail);
    auto begun = trail->begin(provisionEntry());
    ASSERT_TRUE(begun) << begun.failure().message().toStdString();
    // Moves the time from 08:15:00.000 to 08:15:09.250, so the beginning and the ending must carry
    // different times.
    clock.sleep(std::chrono::milliseconds(9250));
    const AuditEnd end{
        AuditEnding::Refused,
        QStringLiteral("AT+SETTEMPHIGH: no OK"),
        {QStringLiteral("AT+SETPDFPWD:(password)"), QStringLiteral("AT+SETTEMPHIGH:8")},
        QJsonObject{{QStringLiteral("tempHigh"), 25.5}}};
    ASSERT_TRUE(trail->end(*begun, end));

    const auto records = recordsOf(*trail);
    ASSERT_EQ(records.size(), 1u);
    const AuditRecord& record = records.front();
    EXPECT_EQ(record.sequence, begun->record.sequence);
    EXPECT_EQ(record.entry, provisionEntry());
    EXPECT_EQ(record.station, QStringLiteral("ann@bench-1"));
    EXPECT_EQ(record.by.account, QStringLiteral("ann"));
    EXPECT_EQ(record.by.displayName, QStringLiteral("ANN"));
    EXPECT_EQ(record.by.computer, QStringLiteral("bench-1"));
    EXPECT_EQ(record.by.toolVersion, QStringLiteral("1.0"));
    EXPECT_EQ(record.by.process, thisProcess());
    EXPECT_EQ(record.utcTime, QStringLiteral("2026-03-01T08:15:00.000Z"));
    // The time is kept in UTC and the station's offset beside it, so the local time, here 09:15,
    // can still be worked out.
    EXPECT_EQ(record.utcOffset, QStringLiteral("+01:00"));
    EXPECT_EQ(record.keyFingerprint, trail->key().fingerprint());
    // A chain starts at index 1. Its first record has no predecessor, so 32 zero bytes, the length
    // of a SHA-256 hash, stand in the place of the previous hash.
    EXPECT_EQ(record.chainIndex, 1);
    EXPECT_EQ(record.previousHash, QByteArray(32, '\0'));
    ASSERT_TRUE(record.closing);
    EXPECT_EQ(record.closing->end, end);
    EXPECT_EQ(record.closing->utcTime, QStringLiteral("2026-03-01T08:15:09.250Z"));
    EXPECT_EQ(record.endingText(), QStringLiteral("refused"));
}

TEST_P(AuditTrailRecords, chainEachRecordToTheHashOfTheOneBefore) {
    auto trail = store.open(testStation(), clock);
    ASSERT_TRUE(trail);
    appendWrites(*trail, 3);
    const auto records = recordsOf(*trail);
    ASSERT_EQ(records.size(), 3u);
    // Starts at the second record, since each step looks back at the one before.
    for (size_t at = 1; at < records.size(); ++at) {
        EXPECT_EQ(records[at].chainIndex, records[at - 1].chainIndex + 1);
        // The hash covers only the begun part. The ending is left out, so a record can be ended
        // later without breaking the link from the record after it.
        EXPECT_EQ(records[at].previousHash, StationKey::sha256(records[at - 1].begunBytes()));
    }
    const VerifyReport report = verifyOf(*trail);
    EXPECT_TRUE(report.ok());
    ASSERT_EQ(report.chains.size(), 1u);
    EXPECT_EQ(report.chains.front().records, 3);
    EXPECT_EQ(report.chains.front().fingerprint, trail->key().fingerprint());
}

TEST_P(AuditTrailRecords, areCommittedWhenBeginReturnsAndReadAsEndedUnknownTillTheyEnd) {
    auto trail = store.open(testStation(), clock);
    ASSERT_TRUE(trail);
    auto begun = trail->begin(writeEntry(QStringLiteral("W0001")));
    ASSERT_TRUE(begun);
    // Another connection, as another process would have, sees the record at once.
    EXPECT_EQ(
        store.sqlValue(QStringLiteral("SELECT count(*) FROM audit_record WHERE closing IS NULL"))
            .toInt(),
        1);
    auto records = recordsOf(*trail);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_FALSE(records.front().closing);
    EXPECT_EQ(records.front().endingText(), QStringLiteral("ended unknown"));
    EXPECT_TRUE(verifyOf(*trail).ok());

    ASSERT_TRUE(trail->end(*begun, doneEnd()));
    EXPECT_EQ(recordsOf(*trail).front().endingText(), QStringLiteral("done"));
    // The ending is the one change a record takes.
    auto again = trail->end(*begun, AuditEnd{AuditEnding::LinkLost, {}, {}, {}});
    // A second end() on the same handle comes back as a failure, and the ending stored first stays
    // as it was.
    ASSERT_FALSE(again);
    EXPECT_EQ(again.failure().kind, AuditFailure::Kind::Failed);
    EXPECT_EQ(recordsOf(*trail).front().endingText(), QStringLiteral("done"));
}

TEST_P(AuditTrailRecords, begunTogetherMayEndInAnyOrderAndTheChainStillVerifies) {
    // A station's command line and its window, each with a record open at once.
    auto window = store.open(testStation(), clock);
    auto commandLine = store.open(testStation(), clock);
    ASSERT_TRUE(window && commandLine);
    auto first = window->begin(writeEntry(QStringLiteral("W0001")));
    auto second = commandLine->begin(writeEntry(QStringLiteral("W0002")));
    ASSERT_TRUE(first && second);
    // Both trails belong to the same station, so they extend one chain even though they were
    // opened separately.
    EXPECT_EQ(second->record.chainIndex, first->record.chainIndex + 1);
    // The link needs only the hash of the begun part, which is known as soon as begin() returns,
    // so the second record can follow a first one that is still open.
    EXPECT_EQ(second->record.previousHash, first->begunHash);
    // Ends the later record first, the reverse of the order in which they were begun.
    ASSERT_TRUE(commandLine->end(*second, doneEnd()));
    ASSERT_TRUE(
        window->end(*first, AuditEnd{AuditEnding::LinkLost, QStringLiteral("unplugged"), {}, {}}));

    const auto records = recordsOf(*window);
    ASSERT_EQ(records.size(), 2u);
    // Records are read in the order they were begun, so the one that ended last still comes first.
    EXPECT_EQ(records[0].endingText(), QStringLiteral("link-lost"));
    EXPECT_EQ(records[1].endingText(), QStringLiteral("done"));
    const VerifyReport report = verifyOf(*window);
    EXPECT_TRUE(report.ok());
    EXPECT_EQ(report.chains.size(), 1u);
}

TEST_P(AuditTrailRecords, ofTwoStationsFormTwoChainsThatBothVerify) {
    auto ann = store.open(testStation(QStringLiteral("ann")), clock);
    auto bob = store.open(testStation(QStringLiteral("bob")), clock);
    ASSERT_TRUE(ann && bob);
    appendWrites(*ann, 2);
    appendWrites(*bob, 1);
    // Written after bob's record, yet it continues ann's chain: the records lie in the store as
    // ann, ann, bob, ann and verify as chains of 3 and 1.
    appendWrites(*ann, 1);
    const VerifyReport report = verifyOf(*ann);
    EXPECT_TRUE(report.ok());
    ASSERT_EQ(report.chains.size(), 2u);
    EXPECT_EQ(report.chains[0].station, QStringLiteral("ann@bench-1"));
    EXPECT_EQ(report.chains[0].records, 3);
    EXPECT_EQ(report.chains[1].station, QStringLiteral("bob@bench-1"));
    EXPECT_EQ(report.chains[1].records, 1);
    // Each station signs with a key of its own, so the two chains carry different fingerprints.
    EXPECT_NE(report.chains[0].fingerprint, report.chains[1].fingerprint);
}

TEST_P(AuditTrailRecords, areFoundByDeviceOperatorAndTime) {
    auto ann = store.open(testStation(QStringLiteral("ann")), clock);
    auto bob = store.open(testStation(QStringLiteral("bob")), clock);
    ASSERT_TRUE(ann && bob);
    appendWrites(*ann, 2); // W0001, W0002 at 08:15
    clock.sleep(std::chrono::hours(2));
    appendWrites(*bob, 1); // W0001 at 10:15
    // Reads through ann's trail but sees bob's records too, as the store is shared. Returning bare
    // sequence numbers lets each filter be checked against the positions in all.
    const auto sequencesOf = [&](const AuditFilter& filter) {
        std::vector<qint64> sequences;
        for (const AuditRecord& record : recordsOf(*ann, filter)) {
            sequences.push_back(record.sequence);
        }
        return sequences;
    };
    const auto all = sequencesOf({});
    ASSERT_EQ(all.size(), 3u);
    // The filter's members are given by position: device, earliest time, latest time, operator
    // account and sequence number. An empty text or a 0 leaves that member out of the search.
    EXPECT_EQ(sequencesOf({QStringLiteral("W0001"), {}, {}, {}, 0}),
              (std::vector<qint64>{all[0], all[2]}));
    // 09:00 lies between the two moments of writing, so this lower limit keeps only bob's record
    // from 10:15 and the same time as an upper limit keeps ann's two.
    EXPECT_EQ(sequencesOf({{}, QStringLiteral("2026-03-01T09:00:00"), {}, {}, 0}),
              (std::vector<qint64>{all[2]}));
    EXPECT_EQ(sequencesOf({{}, {}, QStringLiteral("2026-03-01T09:00:00"), {}, 0}),
              (std::vector<qint64>{all[0], all[1]}));
    // Members given together must all match: W0001 occurs twice, but only the first of them is
    // ann's.
    EXPECT_EQ(sequencesOf({QStringLiteral("W0001"), {}, {}, QStringLiteral("ann"), 0}),
              (std::vector<qint64>{all[0]}));
    EXPECT_EQ(sequencesOf({{}, {}, {}, {}, all[1]}), (std::vector<qint64>{all[1]}));
    // A value that looks like SQL is only ever a value.
    EXPECT_TRUE(sequencesOf({QStringLiteral("' OR '1'='1"), {}, {}, {}, 0}).empty());
}

// Parameterised tests do nothing until their suite is given its parameters, so without this line
// none of the tests above would run on a store.
KELVANE_ON_EACH_STORE(AuditTrailRecords);

} // namespace
