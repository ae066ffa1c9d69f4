#include "audit/postgresql_in_build.h"
#include "test_stores.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A build without PostgreSQL (the Windows build) refuses a postgresql:// store with that cause,
// before it tries any driver or server, and names the store without its password.
TEST(PostgreSQLStores, onABuildWithoutPostgreSQLAreRefusedSayingSo) {
    if (postgresqlInThisBuild()) {
        GTEST_SKIP() << "this build has PostgreSQL";
    }
    QTemporaryDir keys;
    StillClock clock;
    const auto location =
        StoreLocation::parse(QStringLiteral("postgresql://qa:Hunter2@db.example:6543/audit"));
    ASSERT_TRUE(location);
    auto trail = AuditTrail::open(*location, testStation(), clock,
                                  AuditTrail::Options{keys.path(), std::chrono::seconds(1)});
    ASSERT_FALSE(trail);
    EXPECT_EQ(trail.failure().kind, AuditFailure::Kind::CannotOpen);
    EXPECT_EQ(trail.failure().cause, QStringLiteral("PostgreSQL is not available in this build"));
    EXPECT_EQ(trail.failure().message(),
              QStringLiteral("The audit trail postgresql://qa@db.example:6543/audit cannot be "
                             "opened: PostgreSQL is not available in this build"));
}

} // namespace
