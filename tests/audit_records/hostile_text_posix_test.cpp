// The same hostile texts (escape sequences that clear the screen, move the cursor and retitle
// the window, BEL, CR, LF, a C1 control, DEL, another C0 control) in every text that comes from
// outside: a logger's device ID, the reason given with --reason, the run log's name, an
// operator's account and name, the computer's name, a logger's reply, the commands and settings
// of a record. No output of kelvane-cli lets one of them through raw: its text on the terminal
// and the files it writes have them written out ("\e", "\xNN"), its JSON has them escaped as
// JSON escapes them and holds them exactly.
#include "audit/audit_trail.h"
#include "seams/printable_text.h"
#include "templates/template_file.h"
#include "tests/audit/test_stores.h"
#include "tests/audit_records/stored_records.h"
#include "tests/cli/cli_runner.h"
#include "tests/provision/csv_records.h"
#include "tests/support/cli_process.h"
#include "tests/support/writable_record.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

constexpr auto kRunLimit = 60s;

// Clears the screen, retitles the window and rings the bell, returns to the start of the line
// and goes up one, then the same by a C1 control; DEL and SOH.
const QString attack = QStringLiteral("\x1b[2J\x1b]0;owned\a\r\n\x1b[1A") + QChar(0x9b) +
                       QStringLiteral("2J") + QChar(0x7f) + QChar(0x01);

QString hostile(const QString& word) {
    return word + attack + QStringLiteral("-end");
}

// A device ID travels in a reply, which ends at its line end and whose fields ";" parts: the
// attack without CR, LF and ";". The reply is read byte for byte, so the simulated logger's
// UTF-8 for the C1 control arrives as "\u00c2" and the control itself.
const QString sentDeviceId = QStringLiteral("QV\x1b[2J\x1b]0 owned\a") + QChar(0x9b) +
                             QStringLiteral("2J") + QChar(0x7f) + QChar(0x01) +
                             QStringLiteral("01");
const QString deviceId = QString::fromLatin1(sentDeviceId.toUtf8());
const QString reason = hostile(QStringLiteral("calibration"));
// A reason that a spreadsheet would take for a formula, but for its apostrophe.
const QString formulaReason = QStringLiteral("=HYPERLINK(\"x\")") + attack;

// The record the audit library is given straight: an operator, a computer and a logger's
// reply that no real run here can give.
const StationIdentity hostileStation = [] {
    StationIdentity station = thisStation(QStringLiteral("1.0"));
    station.account = hostile(QStringLiteral("ann"));
    station.displayName = hostile(QStringLiteral("Ann Other"));
    station.computer = hostile(QStringLiteral("bench"));
    return station;
}();
const QString hostileNode = hostile(QStringLiteral("/dev/hidraw"));
const QString hostileCause = hostile(QStringLiteral("the logger replied ERR"));
const QString hostileCommand = hostile(QStringLiteral("AT+SETHIGHTEMP:"));
const QJsonObject hostileSettings{{QStringLiteral("timeZone"), hostile(QStringLiteral("UTC"))}};

// The first character a terminal would act on rather than show, if any; a line feed only
// where `lineFeeds` allows it (between lines).
std::optional<QChar> firstControl(const QString& text, bool lineFeeds = true) {
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if ((unit < 0x20 && !(lineFeeds && unit == u'\n')) || (unit >= 0x7f && unit <= 0x9f)) {
            return c;
        }
    }
    return std::nullopt;
}

QString shown(const QString& text) {
    return printableText(text);
}

QJsonDocument parsedJson(const QString& text) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text.toStdString();
    return document;
}

class HostileText : public ::testing::Test {
  protected:
    HostileText() {
        LoggerState state;
        state.deviceId = sentDeviceId;
        bench.plugHid(kFirstHidPair, state);
        EXPECT_TRUE(saveTemplateFile(plan, writableRecord(), cli.secrets()).ok());
    }

    QString store() const { return cli.auditSources.environment; }

    // kelvane-cli as a process of its own, reading the audit store.
    CliProcess::Ending audit(const QStringList& arguments) {
        CliProcess process(folder.path());
        process.start(QStringList{"--audit-db", store(), "audit"} + arguments);
        return process.finish(kRunLimit);
    }

    // The record the audit library makes with the hostile operator, computer, node, reason,
    // reply, command and settings; its sequence number.
    qint64 makeHostileRecord() {
        StillClock clock;
        auto trail = AuditTrail::open(StoreLocation::sqliteFile(store()), hostileStation, clock,
                                      AuditTrail::Options{folder.filePath("hostile-key"), 5s});
        EXPECT_TRUE(trail) << trail.failure().message().toStdString();
        if (!trail) {
            return 0;
        }
        AuditEntry entry;
        entry.frontEnd = QStringLiteral("cli");
        entry.action = QStringLiteral("write");
        entry.deviceId = deviceId;
        entry.node = hostileNode;
        entry.link = QStringLiteral("hid");
        entry.settingsBefore = hostileSettings;
        entry.settingsSent = hostileSettings;
        entry.reason = formulaReason;
        auto begun = (*trail)->begin(entry);
        EXPECT_TRUE(begun) << begun.failure().message().toStdString();
        if (!begun) {
            return 0;
        }
        AuditEnd end;
        end.ending = AuditEnding::Refused;
        end.cause = hostileCause;
        end.commands = {hostileCommand, QStringLiteral("AT+GETSN:")};
        end.settingsReadBack = hostileSettings;
        auto ended = (*trail)->end(*begun, end);
        EXPECT_TRUE(ended) << ended.failure().message().toStdString();
        return begun->record.sequence;
    }

    QTemporaryDir folder;
    const QString plan = folder.filePath("plan.ftpl");
    const QString runLog = folder.filePath(hostile(QStringLiteral("runs")) + ".csv");
    SimulatorDesk bench;
    CliRunner cli{bench};
};

TEST_F(HostileText, NoOutputLetsAControlCharacterThrough) {
    // The commands that talk to the logger, run as main runs them over the simulated logger
    // with the hostile device ID; each leaves a record in the store.
    enum class Printed { Text, Json, JsonLines };
    const struct {
        const char* what;
        QStringList arguments;
        Printed printed;
    } loggerRuns[] = {
        {"write, its trace", {"-v", "write", plan, "--reason", reason}, Printed::Text},
        {"write, its JSON", {"write", plan, "--json", "--reason", reason}, Printed::Json},
        {"provision, its PASS line",
         {"provision", plan, "--log", runLog, "--count", "1", "--reason", reason},
         Printed::Text},
        {"provision, its JSON lines",
         {"provision", plan, "--log", runLog, "--count", "1", "--json", "--reason", reason},
         Printed::JsonLines},
    };
    for (const auto& run : loggerRuns) {
        SCOPED_TRACE(run.what);
        const CliRunner::Result result = cli.run(run.arguments);

        ASSERT_EQ(result.code, 0) << result.err.toStdString();
        EXPECT_EQ(firstControl(result.out + result.err), std::nullopt)
            << result.out.toStdString() << result.err.toStdString();
        switch (run.printed) {
        case Printed::Text:
            EXPECT_TRUE((result.out + result.err).contains(shown(deviceId)))
                << result.out.toStdString() << result.err.toStdString();
            break;
        case Printed::Json:
            EXPECT_EQ(parsedJson(result.out)["loggers"][0]["deviceId"].toString(), deviceId);
            break;
        case Printed::JsonLines:
            EXPECT_EQ(parsedJson(result.out.section(u'\n', 0, 0))["deviceId"].toString(), deviceId);
            break;
        }
    }
    {
        SCOPED_TRACE("the run log");
        QFile file(runLog);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString rows = QString::fromUtf8(file.readAll());
        EXPECT_EQ(firstControl(QString(rows).remove(QStringLiteral("\r\n")), false), std::nullopt)
            << rows.toStdString();
        EXPECT_TRUE(rows.contains(printableText(deviceId, Backslashes::Kept)))
            << rows.toStdString();
    }

    const std::vector<AuditRecord> made =
        storedRecords(store(), cli.auditSources.keyFolder).records;
    ASSERT_EQ(made.size(), 4u);
    for (const AuditRecord& record : made) {
        ASSERT_EQ(record.entry.deviceId, deviceId)
            << "the store holds the ID as the logger sent it";
        ASSERT_EQ(record.entry.reason, reason);
    }
    const qint64 provisioned = made[2].sequence;
    const qint64 hostileRecord = makeHostileRecord();
    ASSERT_GT(hostileRecord, 0);

    // The audit trail read out by kelvane-cli as a process of its own: its text, its file, its
    // report.
    const QString exported = folder.filePath("export.csv");
    const struct {
        const char* what;
        QStringList arguments;
        QStringList shows; // texts from outside that the output shows, written out
    } textRuns[] = {
        {"audit list", {"list"}, {hostileStation.account, deviceId}},
        {"audit show of a record the library made",
         {"show", QString::number(hostileRecord)},
         {hostileStation.account, hostileStation.displayName, hostileStation.computer, deviceId,
          formulaReason, hostileCause, hostileCommand, hostileSettings["timeZone"].toString()}},
        {"audit show of a provision run",
         {"show", QString::number(provisioned)},
         {deviceId, reason, runLog}},
        {"audit verify, its report", {"verify"}, {hostileStation.station()}},
        {"audit export", {"export", "--csv", exported}, {}},
    };
    for (const auto& run : textRuns) {
        SCOPED_TRACE(run.what);
        const CliProcess::Ending ending = audit(run.arguments);

        ASSERT_TRUE(ending.exited) << ending.err.toStdString();
        EXPECT_EQ(ending.code, 0) << ending.out.toStdString() << ending.err.toStdString();
        EXPECT_EQ(firstControl(ending.out + ending.err), std::nullopt)
            << ending.out.toStdString() << ending.err.toStdString();
        for (const QString& text : run.shows) {
            EXPECT_TRUE(ending.out.contains(shown(text)))
                << shown(text).toStdString() << " not in\n"
                << ending.out.toStdString();
        }
    }

    {
        SCOPED_TRACE("the exported file");
        QFile file(exported);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Rows end in CR LF, and the commands of a record stand one per line of their cell.
        EXPECT_EQ(firstControl(QString::fromUtf8(bytes).remove(QStringLiteral("\r\n"))),
                  std::nullopt)
            << bytes.toStdString();
        const std::optional<std::vector<QStringList>> rows = parseCsv(bytes);
        ASSERT_TRUE(rows) << "not RFC 4180: " << bytes.toStdString();
        ASSERT_EQ(rows->size(), 1 + made.size() + 1);
        const QStringList& header = rows->front();
        const QStringList& row = rows->back();
        ASSERT_EQ(row.size(), header.size());
        const auto cell = [&](const char* column) { return row[header.indexOf(column)]; };
        const auto written = [](const QString& text) {
            return printableText(text, Backslashes::Kept);
        };
        EXPECT_EQ(cell("sequence"), QString::number(hostileRecord));
        EXPECT_EQ(cell("operator"), written(hostileStation.account));
        EXPECT_EQ(cell("operator_name"), written(hostileStation.displayName));
        EXPECT_EQ(cell("computer"), written(hostileStation.computer));
        EXPECT_EQ(cell("station"), written(hostileStation.station()));
        EXPECT_EQ(cell("device_id"), written(deviceId));
        EXPECT_EQ(cell("node"), written(hostileNode));
        EXPECT_EQ(cell("cause"), written(hostileCause));
        EXPECT_EQ(cell("reason"), u'\'' + written(formulaReason)) << "the formula rule holds";
        EXPECT_EQ(cell("commands"), written(hostileCommand) + QStringLiteral("\nAT+GETSN:"));
        for (const char* column : {"settings_before", "settings_sent", "settings_read_back"}) {
            EXPECT_EQ(parsedJson(cell(column)).object(), hostileSettings) << column;
        }
        EXPECT_EQ((*rows)[1][header.indexOf("reason")], written(reason));
    }

    // The same read out as JSON: escaped, and exactly what the store holds.
    {
        SCOPED_TRACE("audit list --json");
        const CliProcess::Ending ending = audit({"list", "--json"});
        EXPECT_EQ(ending.code, 0) << ending.err.toStdString();
        EXPECT_EQ(firstControl(ending.out + ending.err), std::nullopt) << ending.out.toStdString();
        const QJsonArray records = parsedJson(ending.out).array();
        ASSERT_EQ(records.size(), static_cast<qsizetype>(made.size() + 1));
        const QJsonObject last = records.last().toObject();
        EXPECT_EQ(last["operator"].toString(), hostileStation.account);
        EXPECT_EQ(last["operatorName"].toString(), hostileStation.displayName);
        EXPECT_EQ(last["computer"].toString(), hostileStation.computer);
        EXPECT_EQ(last["deviceId"].toString(), deviceId);
        EXPECT_EQ(last["cause"].toString(), hostileCause);
    }
    {
        SCOPED_TRACE("audit show --json");
        const CliProcess::Ending ending = audit({"show", QString::number(hostileRecord), "--json"});
        EXPECT_EQ(ending.code, 0) << ending.err.toStdString();
        EXPECT_EQ(firstControl(ending.out + ending.err), std::nullopt) << ending.out.toStdString();
        const QJsonObject record = parsedJson(ending.out).object();
        EXPECT_EQ(record["station"].toString(), hostileStation.station());
        EXPECT_EQ(record["node"].toString(), hostileNode);
        EXPECT_EQ(record["reason"].toString(), formulaReason);
        EXPECT_EQ(record["commands"].toArray().first().toString(), hostileCommand);
        EXPECT_EQ(record["settingsReadBack"].toObject(), hostileSettings);
    }
}

} // namespace
