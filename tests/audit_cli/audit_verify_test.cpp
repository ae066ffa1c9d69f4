// audit verify against both kinds of store: what it says of a trail that holds, and of one that
// someone with access to the database changed.
#include "audit_cli_fixture.h"

#include <QJsonArray>
#include <functional>

namespace {

// Two stations: ann with three records, bob with one.
class Verified : public ::testing::TestWithParam<StoreKind> {
  protected:
    void SetUp() override {
        for (const char* account : {"ann", "bob", "ann", "ann"}) {
            ASSERT_GT(cli.make({.account = QString::fromLatin1(account)}), 0);
        }
    }

    AuditCli cli{GetParam()};
};

TEST_P(Verified, ATrailThatHoldsSaysSoAndExitsZero) {
    const CliRunner::Result result = cli.audit({QStringLiteral("verify")});
    EXPECT_EQ(result.code, 0) << shown(result);
    EXPECT_TRUE(result.out.endsWith(QStringLiteral("2 chains, 4 records: every record holds\n")))
        << shown(result);
    // Each chain is listed with its key's fingerprint, for comparing with one written down.
    const QString fingerprint =
        cli.store
            .sqlValue(
                QStringLiteral("SELECT fingerprint FROM audit_chain WHERE station = 'bob@bench-1'"))
            .toString();
    EXPECT_TRUE(result.out.contains(
        QStringLiteral("bob@bench-1  key %1  1 record  holds").arg(fingerprint)))
        << shown(result);
    EXPECT_EQ(result.err, QString());
}

TEST_P(Verified, JsonOfATrailThatHolds) {
    const CliRunner::Result result =
        cli.audit({QStringLiteral("verify"), QStringLiteral("--json")});
    ASSERT_EQ(result.code, 0) << shown(result);
    const QJsonObject report = printedJson(result).object();
    EXPECT_TRUE(report["ok"].toBool());
    EXPECT_TRUE(report["holds"].toBool());
    EXPECT_EQ(report["records"].toInt(), 4);
    EXPECT_EQ(report["chains"].toArray().size(), 2);
    EXPECT_TRUE(report["problems"].toArray().isEmpty());
}

struct Tamper {
    const char* name;
    std::function<void(TestStore&)> apply;
    qint64 named; // the record verify must name
    const char* kind;
};

const Tamper tampers[] = {
    {"a listed column changed",
     [](TestStore& store) {
         store.sql(
             QStringLiteral("UPDATE audit_record SET device_id = 'SIM0666' WHERE sequence = 3"));
     },
     3, "edited"},
    {"a record deleted",
     [](TestStore& store) {
         store.sql(QStringLiteral("DELETE FROM audit_record WHERE sequence = 3"));
     },
     4, "deleted"},
};

TEST_P(Verified, ATamperedTrailNamesTheRecordAndExitsNine) {
    for (const Tamper& tamper : tampers) {
        AuditCli fresh(GetParam());
        for (const char* account : {"ann", "bob", "ann", "ann"}) {
            ASSERT_GT(fresh.make({.account = QString::fromLatin1(account)}), 0);
        }
        tamper.apply(fresh.store);

        const CliRunner::Result text = fresh.audit({QStringLiteral("verify")});
        EXPECT_EQ(text.code, 9) << tamper.name << "\n" << shown(text);
        const QString named = QStringLiteral("record %1 of chain").arg(tamper.named);
        EXPECT_TRUE(text.out.contains(named)) << tamper.name << "\n" << shown(text);
        EXPECT_TRUE(text.out.contains(QStringLiteral("(ann@bench-1)"))) << shown(text);
        EXPECT_TRUE(text.err.contains(QStringLiteral("does not verify"))) << shown(text);
        EXPECT_TRUE(text.err.contains(named)) << shown(text);

        const CliRunner::Result json =
            fresh.audit({QStringLiteral("verify"), QStringLiteral("--json")});
        EXPECT_EQ(json.code, 9) << shown(json);
        const QJsonObject report = printedJson(json).object();
        EXPECT_FALSE(report["ok"].toBool());
        EXPECT_EQ(report["error"].toObject()["kind"].toString(), QStringLiteral("audit-verify"));
        EXPECT_EQ(report["error"].toObject()["exitCode"].toInt(), 9);
        const QJsonObject problem = report["problems"].toArray().at(0).toObject();
        EXPECT_EQ(problem["sequence"].toInt(), tamper.named) << tamper.name;
        EXPECT_EQ(problem["kind"].toString(), QString::fromLatin1(tamper.kind)) << tamper.name;
        EXPECT_EQ(problem["station"].toString(), QStringLiteral("ann@bench-1"));
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, Verified,
                         ::testing::Values(StoreKind::SQLite, StoreKind::PostgreSQL),
                         [](const auto& info) { return storeName(info.param); });

} // namespace
