// The command line's records say what happened: the logger by the device ID it talked to, the
// clock as it was sent, only acknowledged changes under --changed, a write's read-back as it
// went, and the template it sent.
#include "settings/time_zone_table.h"
#include "templates/template_file.h"
#include "tests/audit_records/stored_records.h"
#include "tests/cli/cli_runner.h"
#include "tests/protocol/qstring_printing.h"
#include "tests/support/writable_record.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// Everything but the ID stays at the simulator's defaults, so two loggers made this way differ by
// their IDs alone.
LoggerState named(const QString& deviceId) {
    LoggerState state;
    state.deviceId = deviceId;
    return state;
}

class WhatRecordsSay : public ::testing::Test {
  protected:
    // Saves a writable record after `change` has altered it. The file name is fixed, so a second
    // call overwrites the first plan: run the command that needs a plan before asking for another.
    // EXPECT is used because a function that returns a value cannot use ASSERT.
    QString plan(const std::function<void(SETTINGDATA&)>& change = [](SETTINGDATA&) {}) {
        SETTINGDATA record = writableRecord();
        change(record);
        const QString path = folder.filePath("plan.ftpl");
        EXPECT_TRUE(saveTemplateFile(path, record, cli.secrets()).ok());
        return path;
    }

    // Reads the store afresh on each call, so a result taken before a command does not hold that
    // command's record.
    StoredRecords stored() {
        return storedRecords(cli.auditSources.environment, cli.auditSources.keyFolder);
    }

    // The first column of each line `audit list` printed: the records' numbers.
    QStringList listed(const QStringList& arguments) {
        const CliRunner::Result result = cli.run(QStringList{"audit", "list"} + arguments);
        EXPECT_EQ(result.code, 0) << result.err.toStdString();
        QStringList sequences;
        for (const QString& line : result.out.split(u'\n', Qt::SkipEmptyParts)) {
            // The text before the first space: a line starting "3 " gives "3". The numbers stay
            // text, so callers compare them with QString::number().
            sequences.append(line.section(u' ', 0, 0));
        }
        return sequences;
    }

    // Output that is not a JSON object gives an empty object, so the caller's comparison fails
    // instead of the parse stopping the test.
    QJsonObject shownJson(qint64 sequence) {
        const CliRunner::Result result =
            cli.run({"--json", "audit", "show", QString::number(sequence)});
        EXPECT_EQ(result.code, 0) << result.err.toStdString();
        return QJsonDocument::fromJson(result.out.toUtf8()).object();
    }

    // Declared before `cli`, which is built from it: members are made in this order and destroyed
    // in the reverse, so the desk outlives its user.
    SimulatorDesk bench;
    CliRunner cli{bench};
    QTemporaryDir folder;
};

// The factory restore of SIM0002 at sim-hid-1, one of two loggers: its record names SIM0002,
// and `audit list --device` finds it by the ID and by the node alike.
TEST_F(WhatRecordsSay, MaintenanceCommandsNameTheDeviceIdTheyReadFirst) {
    const std::vector<QStringList> commands = {
        {"restore", "--yes"}, {"mode2", "--yes"}, {"regenerate-pdf"}};
    for (const QStringList& command : commands) {
        SCOPED_TRACE(command.front().toStdString());
        // A new desk and runner for each command, so that each store can be expected to hold
        // exactly one record.
        SimulatorDesk desk;
        CliRunner runner(desk);
        // This first logger is there to be passed over: with one logger plugged in, a command that
        // ignored `--device` would pass too.
        desk.plugHid(kFirstHidPair, named("SIM0001"));
        SimulatedLogger& second = desk.plugHid(kFirstHidPair, named("SIM0002"));

        const CliRunner::Result result = runner.run(command + QStringList{"--device", "sim-hid-1"});

        ASSERT_EQ(result.code, 0) << result.err.toStdString();
        // The ID alone is read, then the command goes out.
        const QStringList received = second.receivedCommands();
        // At least the ID read and one command of the change; asserted before front() is taken
        // from the list.
        ASSERT_GE(received.size(), 2);
        EXPECT_EQ(received.front(), "AT+GETSN:");
        const StoredRecords trail =
            storedRecords(runner.auditSources.environment, runner.auditSources.keyFolder);
        ASSERT_EQ(trail.records.size(), 1u);
        const AuditRecord& record = trail.records.front();
        EXPECT_EQ(record.entry.deviceId, "SIM0002");
        EXPECT_EQ(record.entry.node, "sim-hid-1");
        EXPECT_EQ(record.entry.link, "hid");
        EXPECT_FALSE(record.closing->end.commands.contains("AT+GETSN:"))
            << "the read is no command of the change";
        EXPECT_TRUE(trail.verified.ok());

        for (const char* logger : {"SIM0002", "sim-hid-1"}) {
            SCOPED_TRACE(logger);
            const CliRunner::Result list = runner.run({"audit", "list", "--device", logger});
            EXPECT_EQ(list.code, 0) << list.err.toStdString();
            // One line break means one record listed, whichever of the two names was asked for.
            EXPECT_EQ(list.out.count(u'\n'), 1) << list.out.toStdString();
            EXPECT_TRUE(list.out.contains("SIM0002")) << list.out.toStdString();
        }
        // The other logger's node finds nothing, so the filter does narrow and SIM0001 got no
        // record.
        const CliRunner::Result other = runner.run({"audit", "list", "--device", "sim-hid-0"});
        EXPECT_EQ(other.out, "");
    }
}

// A logger whose ID cannot be read is sent nothing, and nothing is recorded: a read changes
// nothing.
TEST_F(WhatRecordsSay, AMaintenanceCommandWhoseIdReadFailsSendsNothing) {
    SimulatedLogger& logger = bench.plugHid(kFirstHidPair, named("SIM0002"));
    // The ID read goes unanswered, which ends the command before its record is begun.
    logger.noReplyTo("GETSN:");

    const CliRunner::Result result = cli.run({"restore", "--yes"});

    EXPECT_EQ(result.code, 3) << result.err.toStdString();
    // The logger did receive the ID read, so its list of commands is not empty; only commands that
    // change it are ruled out.
    EXPECT_FALSE(sentAnyChange(logger));
    EXPECT_TRUE(stored().records.empty());
}

// "Sent" holds the clock the write sent, with its zone, not the clock read before relabelled.
TEST_F(WhatRecordsSay, TheClockSentIsTheClockOfSettimeWithItsZone) {
    SimulatedLogger& logger = bench.plugHid(kFirstHidPair, named("SIM0002"));
    // The logger starts in another zone than the plan's +01:00. Were the two the same, a record
    // that held the old clock under the new zone could not be told from a right one.
    logger.state().zoneCode = QStringLiteral("800");
    const QString path = plan([](SETTINGDATA& record) {
        // `timezone` is a position in the table of zones, not an offset, so the position is looked
        // up by the text shown for the zone.
        record.timezone = static_cast<int>(tzShowValue().indexOf("+1:00"));
    });

    ASSERT_EQ(cli.run({"write", path}).code, 0);

    const QStringList settime = logger.receivedCommands().filter("AT+SETTIME:");
    // Exactly one clock was sent, so there is no doubt which one the record must hold.
    ASSERT_EQ(settime.size(), 1);
    // 14 digits of the zone's wall clock, then "TZ:" and the zone's code.
    const QString clock = settime.front().mid(QStringLiteral("AT+SETTIME:").size());
    ASSERT_TRUE(clock.contains("TZ:100")) << clock.toStdString();
    // Built from the command the logger received, not from the time now, so the test does not
    // depend on when it runs. For example "20240305130000TZ:100" becomes
    // "2024-03-05T13:00:00+01:00": the digits are the zone's wall clock already and are not
    // shifted.
    const QString expected = QStringLiteral("%1-%2-%3T%4:%5:%6+01:00")
                                 .arg(clock.mid(0, 4), clock.mid(4, 2), clock.mid(6, 2),
                                      clock.mid(8, 2), clock.mid(10, 2), clock.mid(12, 2));
    const StoredRecords trail = stored();
    ASSERT_EQ(trail.records.size(), 1u);
    const AuditRecord& record = trail.records.front();
    EXPECT_EQ(record.closing->end.clockSent, expected);
    // The clock has its own field, `clockSent`; among the settings sent it would be the value read
    // from the logger earlier.
    EXPECT_FALSE(record.entry.settingsSent.contains("deviceTime"))
        << "the clock read before is not what was sent";
    EXPECT_EQ(shownJson(record.sequence)["clockSent"].toString(), expected);
    const CliRunner::Result shown = cli.run({"audit", "show", QString::number(record.sequence)});
    // value(0) gives an empty string when no line names deviceTime, so the check below fails with
    // the whole output shown instead of reading past the list.
    const QString row = shown.out.split(u'\n').filter("deviceTime").value(0);
    EXPECT_TRUE(row.contains(expected)) << shown.out.toStdString();
    EXPECT_TRUE(trail.verified.ok());
}

// --changed lists what the logger acknowledged: not a write whose input was refused before
// anything was sent, nor a record ended unknown; the unknown one says what is unknown.
TEST_F(WhatRecordsSay, ChangedListsOnlyChangesTheLoggerAcknowledged) {
    bench.plugHid(kFirstHidPair, named("SIM0002"));
    const QString refused = plan([](SETTINGDATA& record) {
        // Tenths of a degree: 20 here is the 2 that `highTemperature=2` looks for below. All three
        // records aim at this same value, so only their endings can tell them apart.
        record.h1temp = 20;
        // This value is what gets the plan refused: the last write of this test sends the same
        // temperature without it and succeeds.
        record.recordInterval = 721;
    });
    ASSERT_EQ(cli.run({"write", refused}).code, 2);
    AuditEntry unknown;
    unknown.frontEnd = QStringLiteral("command line");
    unknown.action = QStringLiteral("write");
    unknown.deviceId = QStringLiteral("SIM0002");
    unknown.link = QStringLiteral("hid");
    // From 30 to 2 degrees, a real change on paper. If a record ended unknown counted as
    // acknowledged, both filters below would list it.
    unknown.settingsBefore = QJsonObject{{"highTemperature", 30.0}};
    unknown.settingsSent = QJsonObject{{"highTemperature", 2.0}};
    leaveAbandonedRecord(StoreLocation::sqliteFile(cli.auditSources.environment),
                         cli.auditSources.keyFolder, unknown);
    // This start first ends the abandoned record as unknown and then begins its own, which gives
    // the order of endings expected below. The plan is built here, after the refused write has
    // run, because both use one file.
    ASSERT_EQ(cli.run({"write", plan([](SETTINGDATA& record) { record.h1temp = 20; })}).code, 0);

    const StoredRecords trail = stored();
    // Asserted, since records are picked by position from here on: [1] is the unknown one and
    // back() the one done.
    ASSERT_EQ(endingsOf(trail.records), QStringList({"input-refused", "ended unknown", "done"}));
    const QString done = QString::number(trail.records.back().sequence);
    // With a value, the filter asks for a change to that value; the next line asks for a change of
    // that setting to whatever value. Both must give the same single record.
    EXPECT_EQ(listed({"--changed", "highTemperature=2"}), QStringList{done});
    EXPECT_EQ(listed({"--changed", "highTemperature"}), QStringList{done});

    const CliRunner::Result shown =
        cli.run({"audit", "show", QString::number(trail.records[1].sequence)});
    EXPECT_TRUE(shown.out.contains("is not known")) << shown.out.toStdString();
    // The two values of the unknown record differ, yet the difference must not be marked as a
    // change that happened.
    EXPECT_FALSE(shown.out.contains("* changed")) << shown.out.toStdString();
}

// A write done whose read-back was skipped, stopped or other than sent says so in its record,
// in `audit list` and in --json.
TEST_F(WhatRecordsSay, AWriteSaysHowItsReadBackWent) {
    // `ending` is the text people see, `readBack` the code kept in the record, empty when the
    // read-back matched. `readBackKept` tells whether the settings read back are in the record:
    // they are when the read-back finished, even with a difference, and are not when it was
    // skipped or stopped.
    struct Case {
        const char* what;
        QStringList options;
        std::function<void(SimulatedLogger&)> arrange;
        int exitCode;
        QString ending;
        QString readBack;
        bool readBackKept;
    };
    const std::vector<Case> cases = {
        {"read back as sent", {}, [](SimulatedLogger&) {}, 0, "done", "", true},
        {"--no-verify",
         {"--no-verify"},
         [](SimulatedLogger&) {},
         0,
         "done, not read back",
         "not-read-back",
         false},
#ifndef _WIN32
        // Windows stops the tool through its console's control handler, not through signals.
        {"read-back stopped by two Ctrl-C",
         {},
         [](SimulatedLogger& logger) {
             // The second GETSN is the read-back's first command.
             logger.whenReceived("GETSN:", [&logger] {
                 // GETSN also arrives before the write, when no password has been sent yet;
                 // signals raised then would stop the command before it changed the logger. A
                 // SETPDFPWD already received shows that the write has gone by.
                 if (!logger.receivedCommands().filter("AT+SETPDFPWD:").isEmpty()) {
                     std::raise(SIGINT);
                     std::raise(SIGTERM);
                 }
             });
         },
         130,
         "done, read-back stopped",
         "stopped",
         false},
#endif
        {"read back other than sent",
         {},
         [](SimulatedLogger& logger) { logger.ignore("SETHIGHTEMP:"); },
         3,
         "read back other than sent",
         "differs",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own desk and store, so a handler or an ignored command does not carry
        // over and one record can be expected.
        SimulatorDesk desk;
        CliRunner runner(desk);
        SimulatedLogger& logger = desk.plugHid(kFirstHidPair, named("SIM0002"));
        // Before the run, because the handlers act while the command talks to the logger.
        c.arrange(logger);
        const QString path = folder.filePath("case.ftpl");
        ASSERT_TRUE(saveTemplateFile(path, writableRecord(), runner.secrets()).ok());

        const CliRunner::Result result = runner.run(QStringList{"write", path} + c.options);

        EXPECT_EQ(result.code, c.exitCode) << result.err.toStdString();
        const StoredRecords trail =
            storedRecords(runner.auditSources.environment, runner.auditSources.keyFolder);
        ASSERT_EQ(trail.records.size(), 1u);
        const AuditRecord& record = trail.records.front();
        EXPECT_EQ(record.endingText(), c.ending);
        // Done in each case: the logger acknowledged the write, and what became of the read-back
        // only alters the text built from it.
        EXPECT_EQ(record.closing->end.ending, AuditEnding::Done);
        EXPECT_EQ(record.closing->end.readBack, c.readBack);
        // Both sides are negated: the settings are empty exactly when they are not expected to be
        // kept.
        EXPECT_EQ(record.closing->end.settingsReadBack.isEmpty(), !c.readBackKept);
        EXPECT_TRUE(trail.verified.ok());

        // The filter finds the record in each case, also where the logger ignored SETHIGHTEMP: a
        // setting counts as changed by the acknowledgement, not by the read-back.
        const CliRunner::Result list =
            runner.run({"audit", "list", "--changed", "highTemperature"});
        // The ending is the last column; trimmed() takes off the line break that would otherwise
        // come after it.
        EXPECT_TRUE(list.out.trimmed().endsWith(c.ending)) << list.out.toStdString();
        const CliRunner::Result json = runner.run({"--json", "audit", "list"});
        const QJsonObject listedJson =
            QJsonDocument::fromJson(json.out.toUtf8()).array().at(0).toObject();
        EXPECT_EQ(listedJson["ending"].toString(), "done");
        // A matching read-back is written as JSON null. A key left out would give an invalid
        // QVariant, which is not equal to null, so the key must be there.
        EXPECT_EQ(listedJson["readBack"].toVariant(),
                  c.readBack.isEmpty() ? QVariant::fromValue(nullptr) : QVariant(c.readBack));
    }
}

// Every write and provision record names its template: file name, absolute path, the SHA-256
// of its bytes, and its PDF texts and alarm rules as sent.
TEST_F(WhatRecordsSay, WriteAndProvisionNameTheirTemplate) {
    bench.plugHid(kFirstHidPair, named("SIM0002"));
    // A title and a second high alarm of the test's own, so that values found in the record must
    // come from this plan.
    const QString path = plan([](SETTINGDATA& record) {
        record.pdfTitle = QStringLiteral("Cold chain, route 7");
        record.h2enable = 1;
        record.h2temp = 280;
    });
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Taken over the bytes on disk after saving, as lowercase hex, and before the commands run: a
    // command that rewrote the file would make the hashes differ.
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
    const QString runLog = folder.filePath("run.csv");

    ASSERT_EQ(cli.run({"write", path}).code, 0);
    // `--count 1` makes provisioning stop after one logger, the one plugged in, which the write
    // before has already set up.
    const CliRunner::Result provisioned =
        cli.run({"provision", path, "--log", runLog, "--count", "1"});
    ASSERT_EQ(provisioned.code, 0) << provisioned.err.toStdString();

    const StoredRecords trail = stored();
    ASSERT_EQ(trail.records.size(), 2u);
    for (const AuditRecord& record : trail.records) {
        SCOPED_TRACE(record.entry.action.toStdString());
        // The same checks run on both records, so the write and the provisioning must describe the
        // template alike.
        const QJsonObject& used = record.entry.templateUsed;
        EXPECT_EQ(used["name"].toString(), "plan.ftpl");
        // The record holds the absolute path, whatever form the command was given.
        EXPECT_EQ(used["path"].toString(), QFileInfo(path).absoluteFilePath());
        EXPECT_EQ(used["sha256"].toString(), hash);
        EXPECT_EQ(used["pdf"].toObject()["pdfTitle"].toString(), "Cold chain, route 7");
        // Alarm rules are kept as text, numbers too: 1 and 280 come back as "1" and "280".
        EXPECT_EQ(used["alarmRules"].toObject()["h2enable"].toString(), "1");
        EXPECT_EQ(used["alarmRules"].toObject()["h2temp"].toString(), "280");
        EXPECT_FALSE(used["pdf"].toObject().contains("pdfPassword")) << "no password in it";
        // The JSON output passes the template on whole; a field added to the record but not to the
        // output would fail here.
        EXPECT_EQ(shownJson(record.sequence)["template"].toObject(), used);
    }
    // The write ran first, so the last record is the provisioning one.
    EXPECT_EQ(trail.records.back().entry.action, "provision");
    EXPECT_TRUE(trail.verified.ok());
    const CliRunner::Result shown =
        cli.run({"audit", "show", QString::number(trail.records.front().sequence)});
    EXPECT_TRUE(shown.out.contains("Template:")) << shown.out.toStdString();
    EXPECT_TRUE(shown.out.contains(hash)) << shown.out.toStdString();
}

} // namespace
