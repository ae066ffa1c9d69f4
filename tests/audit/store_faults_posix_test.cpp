#include "child_process.h"
#include "own_server.h"
#include "store_cases.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

// Stores that cannot be opened, written or reached: every failure is a typed outcome that names
// the store, and no record that was begun is lost.

namespace {

TEST(AnSQLiteStore, inAFolderThatCannotBeMadeCannotBeOpened) {
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("plain-file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const StoreLocation location =
        StoreLocation::sqliteFile(file.fileName() + QStringLiteral("/audit.sqlite"));
    StillClock clock;
    auto trail = AuditTrail::open(
        location, testStation(), clock,
        AuditTrail::Options{folder.filePath(QStringLiteral("keys")), std::chrono::seconds(1)});
    ASSERT_FALSE(trail);
    EXPECT_EQ(trail.failure().kind, AuditFailure::Kind::CannotOpen);
    EXPECT_TRUE(trail.failure().message().contains(location.path))
        << trail.failure().message().toStdString();
}

TEST(AnSQLiteStore, thatIsNotADatabaseCannotBeOpened) {
    TestStore store(StoreKind::SQLite);
    QFile file(store.location().path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(8192, 'x'));
    file.close();
    StillClock clock;
    auto trail = AuditTrail::open(store.location(), testStation(), clock,
                                  AuditTrail::Options{store.keyFolder(), std::chrono::seconds(1)});
    ASSERT_FALSE(trail);
    EXPECT_EQ(trail.failure().kind, AuditFailure::Kind::CannotOpen)
        << trail.failure().message().toStdString();
}

TEST(AnSQLiteStore, thatCannotBeWrittenRefusesToBeginAndKeepsItsRecords) {
    TestStore store(StoreKind::SQLite);
    StillClock clock;
    {
        auto trail = store.open(testStation(), clock);
        ASSERT_TRUE(trail);
        appendWrites(*trail, 2);
    }
    // Readable by everyone, writable by its owner alone: the child runs as another user when
    // the tests run as root, and the file and folder lose their write permission otherwise.
    const QString keys = store.keyFolder(QStringLiteral("other"));
    ASSERT_TRUE(QDir().mkpath(keys));
    const QByteArray folder = QFile::encodeName(store.folder());
    const QByteArray database = QFile::encodeName(store.location().path);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(keys).constData(), 65534, 65534), 0);
        ASSERT_EQ(::chmod(folder.constData(), 0755), 0);
        ASSERT_EQ(::chmod(database.constData(), 0644), 0);
    } else {
        ASSERT_EQ(::chmod(database.constData(), 0444), 0);
        ASSERT_EQ(::chmod(folder.constData(), 0555), 0);
    }
    ChildProcess child(
        QStringList{QStringLiteral("open-as-nobody"), store.location().displayName(), keys});
    const QString outcome = child.nextLine();
    child.finish();
    ::chmod(folder.constData(), 0700);
    ::chmod(database.constData(), 0600);
    EXPECT_EQ(outcome, QStringLiteral("failed not-writable")) << child.errors().toStdString();

    auto trail = store.open(testStation(), clock);
    ASSERT_TRUE(trail);
    EXPECT_EQ(recordsOf(*trail).size(), 2u);
    EXPECT_TRUE(verifyOf(*trail).ok());
}

TEST(AnSQLiteStore, thatFillsUpRefusesAsFullAndLosesNoRecordBegunBefore) {
    TestStore store(StoreKind::SQLite);
    StillClock clock;
    {
        auto trail = store.open(testStation(), clock);
        ASSERT_TRUE(trail);
        appendWrites(*trail, 1);
    }
    const qint64 limit = QFileInfo(store.location().path).size() + 256 * 1024;
    ChildProcess filler(QStringList{QStringLiteral("fill"), store.location().displayName(),
                                    store.keyFolder(), QStringLiteral("ann"),
                                    QString::number(limit)});
    const QStringList stopped = filler.nextLine().split(u' ');
    EXPECT_EQ(filler.finish(), 0) << filler.errors().toStdString();
    ASSERT_EQ(stopped.size(), 4) << stopped.join(u' ').toStdString();
    EXPECT_EQ(stopped[0], QStringLiteral("stopped"));
    EXPECT_EQ(stopped[1], QStringLiteral("full"));
    const int ended = stopped[2].toInt();
    const int begun = stopped[3].toInt();
    EXPECT_GT(ended, 0);

    auto trail = store.open(testStation(), clock);
    ASSERT_TRUE(trail);
    const auto records = recordsOf(*trail);
    EXPECT_EQ(static_cast<int>(records.size()), 1 + begun);
    const auto endedRecords =
        std::count_if(records.begin(), records.end(),
                      [](const AuditRecord& record) { return record.closing.has_value(); });
    EXPECT_EQ(endedRecords, 1 + ended);
    EXPECT_TRUE(verifyOf(*trail).ok());
}

TEST(APostgreSQLStore, stoppedMidRunRefusesAsConnectionLostAndTakesTheEndOnceItIsBack) {
    OwnServer server;
    ASSERT_EQ(server.location().kind, StoreLocation::Kind::PostgreSQL);
    QTemporaryDir keys;
    StillClock clock;
    auto trail = AuditTrail::open(server.location(), testStation(), clock,
                                  AuditTrail::Options{keys.path(), std::chrono::seconds(2)});
    ASSERT_TRUE(trail) << trail.failure().message().toStdString();
    auto begun = (*trail)->begin(writeEntry(QStringLiteral("W0001")));
    ASSERT_TRUE(begun);

    server.pause();
    auto lost = (*trail)->end(*begun, doneEnd());
    ASSERT_FALSE(lost);
    EXPECT_EQ(lost.failure().kind, AuditFailure::Kind::ConnectionLost)
        << lost.failure().message().toStdString();
    EXPECT_TRUE(lost.failure().message().contains(server.location().displayName()));
    auto refused = (*trail)->begin(writeEntry(QStringLiteral("W0002")));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.failure().kind, AuditFailure::Kind::ConnectionLost);
    auto unopened = AuditTrail::open(server.location(), testStation(), clock,
                                     AuditTrail::Options{keys.path(), std::chrono::seconds(2)});
    ASSERT_FALSE(unopened);
    EXPECT_EQ(unopened.failure().kind, AuditFailure::Kind::CannotOpen);

    server.resume();
    auto ended = (*trail)->end(*begun, doneEnd());
    ASSERT_TRUE(ended) << ended.failure().message().toStdString();
    const auto records = recordsOf(**trail);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records.front().endingText(), QStringLiteral("done"));
    EXPECT_TRUE(verifyOf(**trail).ok());
}

// A clock standing still but for its sleeps, which runs `atSleep` with the time slept so far
// after each one: a test's way to bring a server back while an ending waits for it.
class SleepingClock final : public Clock {
  public:
    QDateTime nowUtc() const override { return start_.addMSecs(slept.count()); }
    QDateTime nowLocal() const override { return nowUtc().toOffsetFromUtc(3600); }
    void sleep(std::chrono::milliseconds duration) override {
        slept += duration;
        if (atSleep) {
            atSleep(slept);
        }
    }

    std::chrono::milliseconds slept{0};
    std::function<void(std::chrono::milliseconds)> atSleep;

  private:
    QDateTime start_ = QDateTime(QDate(2026, 3, 1), QTime(8, 15), Qt::UTC);
};

// An ending whose server went away is tried again, the connection opened anew, until the
// server is back (then ended truly, with the time it was asked for) or the trail's time for it
// has passed (then the lost connection is the failure, and no more time went by than that).
TEST(APostgreSQLStore, takesAnEndingOnceTheServerIsBackWithinItsTimeAndNoLater) {
    OwnServer server;
    ASSERT_EQ(server.location().kind, StoreLocation::Kind::PostgreSQL);
    QTemporaryDir keys;
    SleepingClock clock;
    auto trail = AuditTrail::open(server.location(), testStation(), clock,
                                  AuditTrail::Options{keys.path(), std::chrono::seconds(2)});
    ASSERT_TRUE(trail) << trail.failure().message().toStdString();
    const auto comeBackAt = [&server, &clock](std::chrono::milliseconds when) {
        clock.atSleep = [&server, when](std::chrono::milliseconds slept) {
            if (slept == when) {
                server.resume();
            }
        };
    };

    auto kept = (*trail)->begin(writeEntry(QStringLiteral("W0001")));
    ASSERT_TRUE(kept);
    server.pause();
    comeBackAt(std::chrono::seconds(3));
    const QString askedAt = clock.nowUtc().toString(Qt::ISODateWithMs);
    auto ended = (*trail)->end(*kept, doneEnd());
    ASSERT_TRUE(ended) << ended.failure().message().toStdString();
    EXPECT_GE(clock.slept, std::chrono::seconds(3));
    EXPECT_LT(clock.slept, std::chrono::seconds(4));

    auto lost = (*trail)->begin(writeEntry(QStringLiteral("W0002")));
    ASSERT_TRUE(lost);
    server.pause();
    clock.slept = std::chrono::milliseconds{0};
    clock.atSleep = {};
    auto neverBack = (*trail)->end(*lost, doneEnd());
    ASSERT_FALSE(neverBack);
    EXPECT_EQ(neverBack.failure().kind, AuditFailure::Kind::ConnectionLost)
        << neverBack.failure().message().toStdString();
    EXPECT_GE(clock.slept, AuditTrail::Options{}.reconnectFor);
    EXPECT_LE(clock.slept, AuditTrail::Options{}.reconnectFor + std::chrono::seconds(1));

    server.resume();
    const auto records = recordsOf(**trail);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].endingText(), QStringLiteral("done"));
    ASSERT_TRUE(records[0].closing.has_value());
    EXPECT_EQ(records[0].closing->utcTime, askedAt) << "the ending keeps the time it was asked";
    EXPECT_FALSE(records[1].closing.has_value());
    EXPECT_TRUE(verifyOf(**trail).ok());
}

} // namespace
