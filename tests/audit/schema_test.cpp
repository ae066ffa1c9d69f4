#include "audit/schema_upgrade.h"
#include "store_cases.h"

namespace {

using StoreSchema = EachStore;

std::unique_ptr<SqlConnection> connect(TestStore& store) {
    auto connection = SqlConnection::open(store.location(), std::chrono::seconds(5));
    if (!connection) {
        ADD_FAILURE() << connection.failure().message().toStdString();
        return nullptr;
    }
    return std::move(*connection);
}

TEST_P(StoreSchema, ofANewStoreIsTheLastVersionThisToolKnows) {
    ASSERT_TRUE(store.open(testStation(), clock));
    auto connection = connect(store);
    ASSERT_TRUE(connection);
    auto version = schemaVersion(*connection);
    ASSERT_TRUE(version);
    EXPECT_EQ(*version, schemaSteps().back().version);
    EXPECT_EQ(schemaSteps().front().version, 1);
}

TEST_P(StoreSchema, newerThanThisToolIsRefusedAndLeftAsItIs) {
    {
        auto trail = store.open(testStation(), clock);
        ASSERT_TRUE(trail);
        appendWrites(*trail, 2);
    }
    const int newer = schemaSteps().back().version + 1;
    store.sql(QStringLiteral("UPDATE audit_schema SET version = ?"), {newer});
    auto refused =
        AuditTrail::open(store.location(), testStation(), clock,
                         AuditTrail::Options{store.keyFolder(), std::chrono::seconds(2)});
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.failure().kind, AuditFailure::Kind::NewerSchema);
    const QString message = refused.failure().message();
    EXPECT_TRUE(message.contains(store.location().displayName())) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("version %1").arg(newer))) << message.toStdString();
    EXPECT_EQ(store.sqlValue(QStringLiteral("SELECT version FROM audit_schema")).toInt(), newer);
    EXPECT_EQ(store.sqlValue(QStringLiteral("SELECT count(*) FROM audit_record")).toInt(), 2);
}

TEST_P(StoreSchema, isUpgradedInPlaceStepByStepWithoutTouchingASignedByte) {
    {
        auto trail = store.open(testStation(), clock);
        ASSERT_TRUE(trail);
        appendWrites(*trail, 3);
    }
    const auto signedBytes = [&] {
        QByteArray all;
        QSqlQuery query =
            store.sql(QStringLiteral("SELECT begun, begun_signature, closing, closing_signature "
                                     "FROM audit_record ORDER BY sequence"));
        while (query.next()) {
            for (int column = 0; column < 4; ++column) {
                all += query.value(column).toByteArray();
            }
        }
        return all;
    };
    const QByteArray before = signedBytes();
    int secondStepRuns = 0;
    std::vector<SchemaStep> steps = schemaSteps();
    steps.push_back(SchemaStep{
        steps.back().version + 1, [&](SqlConnection& connection) -> AuditStatus {
            ++secondStepRuns;
            auto added =
                connection.run(QStringLiteral("ALTER TABLE audit_record ADD COLUMN note TEXT"));
            if (!added) {
                return added.failure();
            }
            return AuditDone{};
        }});
    auto connection = connect(store);
    ASSERT_TRUE(connection);
    ASSERT_TRUE(upgradeSchema(*connection, steps));
    ASSERT_TRUE(upgradeSchema(*connection, steps));
    EXPECT_EQ(secondStepRuns, 1);
    EXPECT_EQ(*schemaVersion(*connection), steps.back().version);
    EXPECT_EQ(signedBytes(), before);
    store.sql(QStringLiteral("SELECT note FROM audit_record"));
}

TEST_P(StoreSchema, stepThatFailsLeavesTheStoreAtItsVersion) {
    ASSERT_TRUE(store.open(testStation(), clock));
    std::vector<SchemaStep> steps = schemaSteps();
    steps.push_back(
        SchemaStep{steps.back().version + 1, [](SqlConnection& connection) -> AuditStatus {
                       (void)connection.run(QStringLiteral("CREATE TABLE audit_extra (x TEXT)"));
                       auto refused = connection.run(QStringLiteral("SELECT * FROM no_such_table"));
                       return refused ? AuditStatus(AuditDone{}) : AuditStatus(refused.failure());
                   }});
    auto connection = connect(store);
    ASSERT_TRUE(connection);
    EXPECT_FALSE(upgradeSchema(*connection, steps));
    EXPECT_EQ(*schemaVersion(*connection), schemaSteps().back().version);
    auto extra = connection->run(QStringLiteral("SELECT count(*) FROM audit_extra"));
    EXPECT_FALSE(extra) << "the failed step's table stayed";
}

KELVANE_ON_EACH_STORE(StoreSchema);

} // namespace
