#include "child_process.h"
#include "store_cases.h"

#include <QDir>
#include <QFile>

// What other processes do to the audit trail: stopping dead in the middle of a record, holding
// the lock, appending at the same time.

namespace {

QStringList childRole(const QString& role, TestStore& store, const QString& account,
                      const QStringList& more = {}) {
    return QStringList{role, store.location().displayName(), store.keyFolder(account), account} +
           more;
}

using ProcessesOnTheTrail = EachStore;

TEST_P(ProcessesOnTheTrail, killedBetweenBeginAndEndLeaveARecordTheNextStartEndsAsUnknown) {
    ChildProcess killed(childRole(QStringLiteral("begin-and-wait"), store, QStringLiteral("ann")));
    const QString begun = killed.nextLine();
    ASSERT_TRUE(begun.startsWith(QLatin1String("begun ")))
        << begun.toStdString() << killed.errors().toStdString();
    const qint64 abandoned = begun.section(u' ', 1).toLongLong();
    killed.kill();
    // A record begun by a process that still runs is left to it.
    ChildProcess running(childRole(QStringLiteral("begin-and-wait"), store, QStringLiteral("ann")));
    const qint64 inProgress = running.nextLine().section(u' ', 1).toLongLong();
    ASSERT_GT(inProgress, abandoned);

    auto trail = store.open(testStation(), clock);
    ASSERT_TRUE(trail);
    auto ended = trail->endAbandoned();
    ASSERT_TRUE(ended) << ended.failure().message().toStdString();
    EXPECT_EQ(*ended, 1);
    auto records = recordsOf(*trail);
    ASSERT_EQ(records.size(), 2u);
    ASSERT_TRUE(records[0].closing);
    EXPECT_EQ(records[0].sequence, abandoned);
    EXPECT_EQ(records[0].closing->end.ending, AuditEnding::Unknown);
    EXPECT_EQ(records[0].endingText(), QStringLiteral("ended unknown"));
    EXPECT_TRUE(records[0].closing->end.cause.contains(QString::number(records[0].by.process.id)));
    EXPECT_EQ(records[0].closing->endedBy, thisProcess());
    EXPECT_FALSE(records[1].closing);

    EXPECT_EQ(running.finish(), 0);
    records = recordsOf(*trail);
    ASSERT_TRUE(records[1].closing);
    EXPECT_EQ(records[1].closing->end.ending, AuditEnding::Done);
    EXPECT_TRUE(verifyOf(*trail).ok());
    // Ended once, never again.
    EXPECT_EQ(*trail->endAbandoned(), 0);
}

TEST_P(ProcessesOnTheTrail, thatHoldTheLockPastTheWaitMakeBeginFailAsLocked) {
    auto trail = store.open(testStation(), clock, std::chrono::milliseconds(200));
    ASSERT_TRUE(trail);
    appendWrites(*trail, 1);
    ChildProcess holder(QStringList{QStringLiteral("hold-lock"), store.location().displayName()});
    ASSERT_EQ(holder.nextLine(), QStringLiteral("locked")) << holder.errors().toStdString();

    auto refused = trail->begin(writeEntry(QStringLiteral("W0002")));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.failure().kind, AuditFailure::Kind::Locked)
        << refused.failure().message().toStdString();
    EXPECT_TRUE(refused.failure().message().contains(store.location().displayName()));

    EXPECT_EQ(holder.finish(), 0);
    auto begun = trail->begin(writeEntry(QStringLiteral("W0002")));
    ASSERT_TRUE(begun) << begun.failure().message().toStdString();
    EXPECT_EQ(recordsOf(*trail).size(), 2u);
    EXPECT_TRUE(verifyOf(*trail).ok());
}

TEST_P(ProcessesOnTheTrail, appendingAtOnceLoseNothingAndEveryChainVerifies) {
    // A station and a window of one account on one computer share a chain; a second station
    // has its own. All three append at once.
    constexpr int each = 250;
    ChildProcess station(
        childRole(QStringLiteral("append"), store, QStringLiteral("ann"), {QString::number(each)}));
    ChildProcess window(
        childRole(QStringLiteral("append"), store, QStringLiteral("ann"), {QString::number(each)}));
    ChildProcess other(
        childRole(QStringLiteral("append"), store, QStringLiteral("bob"), {QString::number(each)}));
    for (ChildProcess* child : {&station, &window, &other}) {
        EXPECT_EQ(child->nextLine(), QStringLiteral("appended %1").arg(each))
            << child->errors().toStdString();
        EXPECT_EQ(child->finish(), 0);
    }
    auto trail = store.open(testStation(), clock);
    ASSERT_TRUE(trail);
    const VerifyReport report = verifyOf(*trail);
    EXPECT_TRUE(report.ok()) << (report.problems.empty()
                                     ? std::string()
                                     : report.problems.front().text().toStdString());
    EXPECT_EQ(report.records, 3 * each);
    ASSERT_EQ(report.chains.size(), 2u);
    EXPECT_EQ(report.chains[0].records + report.chains[1].records, 3 * each);
    for (const AuditRecord& record : recordsOf(*trail)) {
        ASSERT_TRUE(record.closing);
        EXPECT_EQ(record.closing->end.ending, AuditEnding::Done);
    }
}

KELVANE_ON_EACH_STORE(ProcessesOnTheTrail);

} // namespace
