#pragma once

#include "test_stores.h"
#include "tests/cli/cli_runner.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

// A record to make: what a front end would have told the trail, and how it ended (nothing:
// never ended).
struct MadeRecord {
    QString account = QStringLiteral("ann");
    QString action = QStringLiteral("write");
    QString deviceId = QStringLiteral("SIM0001");
    QString node = QStringLiteral("/dev/hidraw3");
    QJsonObject before = {};
    QJsonObject sent = {};
    std::optional<AuditEnd> end = AuditEnd{};
};

// kelvane-cli, run in this process, against one store that the test fills through the audit
// library; each record a day after the one before, at noon UTC.
class AuditCli {
  public:
    explicit AuditCli(StoreKind kind) : store(kind) { clock.sleep(std::chrono::minutes(225)); }

    // The record made, by its sequence number.
    qint64 make(const MadeRecord& made) {
        auto& trail = trails_[made.account];
        if (!trail) {
            trail = store.open(testStation(made.account), clock);
        }
        if (!trail) {
            return 0;
        }
        AuditEntry entry;
        entry.frontEnd = QStringLiteral("cli");
        entry.action = made.action;
        entry.deviceId = made.deviceId;
        entry.node = made.node;
        entry.link = QStringLiteral("hid");
        entry.settingsBefore = made.before;
        entry.settingsSent = made.sent;
        auto begun = trail->begin(entry);
        EXPECT_TRUE(begun) << begun.failure().message().toStdString();
        if (!begun) {
            return 0;
        }
        if (made.end) {
            auto ended = trail->end(*begun, *made.end);
            EXPECT_TRUE(ended) << ended.failure().message().toStdString();
        }
        clock.sleep(std::chrono::hours(24));
        return begun->record.sequence;
    }

    // The store as --audit-db names it.
    QString url() const { return store.location().displayName(); }

    // "kelvane-cli audit ARGUMENTS --audit-db STORE"
    CliRunner::Result audit(QStringList arguments) {
        arguments.prepend(QStringLiteral("audit"));
        arguments << QStringLiteral("--audit-db") << url();
        return cli.run(arguments);
    }

    TestStore store;
    StillClock clock;
    SimulatorDesk bench;
    CliRunner cli{bench};

  private:
    std::map<QString, std::unique_ptr<AuditTrail>> trails_;
};

// The JSON a run printed.
inline QJsonDocument printedJson(const CliRunner::Result& result) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(result.out.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << result.out.toStdString();
    return document;
}

inline std::string shown(const CliRunner::Result& result) {
    return "exit " + std::to_string(result.code) + "\nout:\n" + result.out.toStdString() +
           "err:\n" + result.err.toStdString();
}
