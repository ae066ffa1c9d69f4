// PostgreSQL stores that refuse a station, on every system: the role may not write, the
// database is not there. Each failure is a typed outcome that names the store.
#include "audit/postgresql_in_build.h"
#include "store_cases.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

// A station whose database role may read the trail and nothing more, as a site might set one up
// by mistake: its changes are refused before anything is sent, and the records stay.
TEST(APostgreSQLStore, whoseRoleMayOnlyReadRefusesToBeginAsNotWritable) {
    TestStore store(StoreKind::PostgreSQL);
    if (IsSkipped()) {
        return;
    }
    StillClock clock;
    {
        auto trail = store.open(testStation(), clock);
        ASSERT_TRUE(trail);
        appendWrites(*trail, 2);
    }
    // A password of its own, which the server's TCP port asks for (Windows); its Unix socket
    // asks for none.
    const QString reader = store.location().database + QStringLiteral("_reader");
    const QString readerPassword =
        QStringLiteral("%1").arg(QRandomGenerator::system()->generate64(), 16, 16, QChar(u'0'));
    // Names and password are made of hexadecimal digits: no statement takes them as bound values.
    store.sql(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(reader, readerPassword));
    store.sql(QStringLiteral("GRANT SELECT ON audit_schema, audit_chain, audit_record TO %1")
                  .arg(reader));
    StoreLocation asReader = store.location();
    asReader.user = reader;
    asReader.password = readerPassword;
    {
        auto trail =
            AuditTrail::open(asReader, testStation(), clock,
                             AuditTrail::Options{store.keyFolder(), std::chrono::seconds(2)});
        ASSERT_TRUE(trail) << "reading is allowed: " << trail.failure().message().toStdString();
        auto refused = (*trail)->begin(writeEntry(QStringLiteral("W0003")));
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.failure().kind, AuditFailure::Kind::NotWritable)
            << refused.failure().message().toStdString();
        EXPECT_TRUE(refused.failure().message().contains(asReader.displayName()));
        EXPECT_EQ(recordsOf(**trail).size(), 2u);
        EXPECT_TRUE(verifyOf(**trail).ok());
    }
    store.sql(QStringLiteral("REVOKE ALL ON audit_schema, audit_chain, audit_record FROM %1")
                  .arg(reader));
    store.sql(QStringLiteral("DROP ROLE %1").arg(reader));
}

TEST(APostgreSQLStore, thatDoesNotExistCannotBeOpened) {
    if (!postgresqlInThisBuild()) {
        GTEST_SKIP() << "PostgreSQL is not available in this build";
    }
    StoreLocation location = suiteServer();
    location.database = QStringLiteral("no_such_database");
    QTemporaryDir keys;
    StillClock clock;
    auto trail = AuditTrail::open(location, testStation(), clock,
                                  AuditTrail::Options{keys.path(), std::chrono::seconds(1)});
    ASSERT_FALSE(trail);
    EXPECT_EQ(trail.failure().kind, AuditFailure::Kind::CannotOpen);
    EXPECT_TRUE(trail.failure().message().contains(QStringLiteral("no_such_database")));
}

} // namespace
