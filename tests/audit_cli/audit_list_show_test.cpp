// audit list and audit show against both kinds of store.
#include "audit_cli_fixture.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace {

// Four records a day apart: ann writes SIM0001 (its high limit from 30 to 8), bob provisions
// SIM0002 (its unit from C to F and its PDF password, its high limit left at 8), ann's restore of
// SIM0002 is refused, and ann's mode2 of a logger whose ID was never read is never ended.
class Listed : public ::testing::TestWithParam<StoreKind> {
  protected:
    // The filter cases below depend on these exact values and on the numbers 1 to 4. The records
    // fall at 12:00 UTC on 1, 2, 3 and 4 March 2026.
    void SetUp() override {
        AuditEnd refused;
        refused.ending = AuditEnding::Refused;
        refused.cause = QStringLiteral("the logger refused RESTORE:");
        // The high limit goes from 30 to 8 while the unit stays C. The password is sent as
        // "unchanged", which differs as text from the "(password)" before it but must not count as
        // a change.
        ASSERT_EQ(cli.make({.before = {{"highTemperature", 30},
                                       {"temperatureUnit", "C"},
                                       {"pdfPassword", "(password)"}},
                            .sent = {{"highTemperature", 8},
                                     {"temperatureUnit", "C"},
                                     {"pdfPassword", "unchanged"}}}),
                  1);
        // The high limit is 8 before and after, so a search for a change to 8 must pass this
        // record by, although 8 was sent.
        ASSERT_EQ(cli.make({.account = QStringLiteral("bob"),
                            .action = QStringLiteral("provision"),
                            .deviceId = QStringLiteral("SIM0002"),
                            .before = {{"highTemperature", 8},
                                       {"temperatureUnit", "C"},
                                       {"pdfPassword", "(password)"}},
                            .sent = {{"highTemperature", 8},
                                     {"temperatureUnit", "F"},
                                     {"pdfPassword", "changed"}}}),
                  2);
        ASSERT_EQ(cli.make({.action = QStringLiteral("restore"),
                            .deviceId = QStringLiteral("SIM0002"),
                            .end = refused}),
                  3);
        // With no end given, AuditCli::make begins the record and never ends it; the empty device
        // ID leaves the node as the only name for the logger.
        ASSERT_EQ(cli.make({.action = QStringLiteral("mode2"),
                            .deviceId = QString(),
                            .node = QStringLiteral("/dev/hidraw7"),
                            .end = std::nullopt}),
                  4);
    }

    // The sequence numbers that `audit list ARGUMENTS` printed, one a line.
    std::vector<qint64> listed(const QStringList& arguments) {
        const CliRunner::Result result = cli.audit(QStringList{QStringLiteral("list")} + arguments);
        EXPECT_EQ(result.code, 0) << shown(result);
        // Even a list that finds nothing must leave standard error empty.
        EXPECT_EQ(result.err, QString()) << shown(result);
        std::vector<qint64> numbers;
        for (const QString& line : result.out.split(u'\n', Qt::SkipEmptyParts)) {
            // The number is the text before the first space: "3  2026-03-03T..." gives 3. A line
            // that does not start with a number gives 0, which no case expects, so stray output
            // fails the comparison.
            numbers.push_back(line.section(u' ', 0, 0).toLongLong());
        }
        return numbers;
    }

    AuditCli cli{GetParam()};
};

// One run of audit list: the name shown on failure, the filters given, and the sequence numbers
// expected in the order printed.
struct FilterCase {
    const char* name;
    QStringList arguments;
    std::vector<qint64> listed;
};

// Both bounds include their own moment: 13:00+01:00 is 12:00 UTC, the time of record 2, so that
// record is in, and a millisecond later it is out. A setting counts as changed only where the
// value sent differs from the one before, and numbers compare by value, so 8.0 finds 8. Filters
// combine by "and": from 2 to 3 March there are records 2 and 3, but 2 is bob's, which leaves 3
// for ann.
const FilterCase filterCases[] = {
    {"none", {}, {1, 2, 3, 4}},
    {"device", {"--device", "SIM0002"}, {2, 3}},
    {"device never seen", {"--device", "SIM0099"}, {}},
    {"operator", {"--operator", "bob"}, {2}},
    {"since a moment with offset", {"--since", "2026-03-02T13:00:00+01:00"}, {2, 3, 4}},
    {"since just after a record", {"--since", "2026-03-02T12:00:00.001Z"}, {3, 4}},
    {"until a moment", {"--until", "2026-03-02T12:00Z"}, {1, 2}},
    {"until a date takes in that whole day", {"--until", "2026-03-02"}, {1, 2}},
    {"since a date takes in that whole day", {"--since", "2026-03-03"}, {3, 4}},
    {"changed a setting", {"--changed", "highTemperature"}, {1}},
    {"changed it to a number, however written", {"--changed", "highTemperature=8.0"}, {1}},
    {"changed it to another value", {"--changed", "highTemperature=9"}, {}},
    {"changed a text, in any letter case", {"--changed", "temperatureUnit=f"}, {2}},
    {"changed the password, which is kept masked", {"--changed", "pdfPassword"}, {2}},
    {"the inspector's question", {"--device", "SIM0001", "--changed", "highTemperature=8"}, {1}},
    {"all filters at once",
     {"--since", "2026-03-02", "--until", "2026-03-03", "--operator", "ann"},
     {3}},
};

TEST_P(Listed, EachFilterPicksItsRecords) {
    for (const FilterCase& filter : filterCases) {
        // The vectors are compared whole, so a record too many, one missing or a wrong order each
        // fails, and the loop goes on to the next filter.
        EXPECT_EQ(listed(filter.arguments), filter.listed) << filter.name;
    }
}

TEST_P(Listed, ALineGivesNumberTimeOperatorLoggerActionAndEnding) {
    const CliRunner::Result result = cli.audit({QStringLiteral("list")});
    ASSERT_EQ(result.code, 0) << shown(result);
    const QStringList lines = result.out.split(u'\n', Qt::SkipEmptyParts);
    // Asserted, not merely expected, because the lines are then taken by index.
    ASSERT_EQ(lines.size(), 4) << shown(result);
    // The clock of the tests is an hour east of UTC.
    EXPECT_EQ(lines[2],
              QStringLiteral("3  2026-03-03T13:00:00+01:00  ann  SIM0002  restore  refused"));
    // Without a device ID the line falls back to the node and says why; a record never ended reads
    // "ended unknown".
    EXPECT_EQ(lines[3], QStringLiteral(
                            "4  2026-03-04T13:00:00+01:00  ann  /dev/hidraw7 (device ID not read)  "
                            "mode2  ended unknown"));
}

TEST_P(Listed, JsonIsAnArrayOfDocumentedObjects) {
    const CliRunner::Result result =
        cli.audit({QStringLiteral("list"), QStringLiteral("--json"), QStringLiteral("--device"),
                   QStringLiteral("SIM0002")});
    ASSERT_EQ(result.code, 0) << shown(result);
    const QJsonArray records = printedJson(result).array();
    ASSERT_EQ(records.size(), 2) << shown(result);
    // The device filter leaves records 2 and 3, so index 1 is ann's refused restore.
    const QJsonObject refused = records[1].toObject();
    EXPECT_EQ(refused["jsonVersion"].toInt(), 1);
    EXPECT_EQ(refused["sequence"].toInt(), 3);
    EXPECT_EQ(refused["time"].toString(), QStringLiteral("2026-03-03T13:00:00+01:00"));
    EXPECT_EQ(refused["operator"].toString(), QStringLiteral("ann"));
    EXPECT_EQ(refused["operatorName"].toString(), QStringLiteral("ANN"));
    EXPECT_EQ(refused["computer"].toString(), QStringLiteral("bench-1"));
    EXPECT_EQ(refused["deviceId"].toString(), QStringLiteral("SIM0002"));
    EXPECT_EQ(refused["action"].toString(), QStringLiteral("restore"));
    EXPECT_EQ(refused["ending"].toString(), QStringLiteral("refused"));
    EXPECT_EQ(refused["cause"].toString(), QStringLiteral("the logger refused RESTORE:"));

    // From 4 March on there is only record 4, the one with no device ID and no end.
    const CliRunner::Result never =
        cli.audit({QStringLiteral("list"), QStringLiteral("--json"), QStringLiteral("--since"),
                   QStringLiteral("2026-03-04")});
    const QJsonObject unended = printedJson(never).array().at(0).toObject();
    // An ID that was never read is null, not an empty string, and so is the cause of a record
    // without an end; the ending is still given, as "unknown".
    EXPECT_TRUE(unended["deviceId"].isNull());
    EXPECT_EQ(unended["node"].toString(), QStringLiteral("/dev/hidraw7"));
    EXPECT_EQ(unended["ending"].toString(), QStringLiteral("unknown"));
    EXPECT_TRUE(unended["cause"].isNull());
}

TEST_P(Listed, AnEmptySelectionIsAnEmptyArray) {
    const CliRunner::Result result =
        cli.audit({QStringLiteral("list"), QStringLiteral("--json"), QStringLiteral("--operator"),
                   QStringLiteral("carol")});
    EXPECT_EQ(result.code, 0) << shown(result);
    // Checked apart from emptiness, since QJsonDocument::array() also gives an empty array for an
    // object or for text that did not parse.
    EXPECT_TRUE(printedJson(result).isArray());
    EXPECT_TRUE(printedJson(result).array().isEmpty());
}

// Runs the cases above once for each kind of store; the store's name ends the test's name, where
// gtest takes only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Stores, Listed,
                         ::testing::Values(StoreKind::SQLite, StoreKind::PostgreSQL),
                         [](const auto& info) { return storeName(info.param); });

// One write that changed the high limit, the PDF password and the clock, and whose low limit
// read back other than it was sent.
class Shown : public ::testing::TestWithParam<StoreKind> {
  protected:
    // One record that brings out the marks of the settings table: the high limit goes from 8 to 10
    // and reads back as 10, the low limit is sent as 2 and reads back as 3.5, and the clock reads
    // back nine seconds past the time sent.
    void SetUp() override {
        AuditEnd end;
        end.ending = AuditEnding::Refused;
        end.cause = QStringLiteral("lowTemperature read back as 3.5, not 2");
        end.commands = {QStringLiteral("SETHT:10.0"), QStringLiteral("SETLT:2.0"),
                        QStringLiteral("PDFPWD:(password)")};
        // The password reads back masked, so it can never equal the "changed" in the settings
        // sent; the table must not take that for a difference.
        end.settingsReadBack = {{"highTemperature", 10},
                                {"lowTemperature", 3.5},
                                {"pdfPassword", "(password)"},
                                {"deviceTime", "2026-03-01T13:00:09+01:00"}};
        ASSERT_EQ(cli.make({.before = {{"highTemperature", 8},
                                       {"lowTemperature", 2},
                                       {"pdfPassword", "(password)"},
                                       {"deviceTime", "2026-02-27T07:40:00+01:00"}},
                            .sent = {{"highTemperature", 10},
                                     {"lowTemperature", 2},
                                     {"pdfPassword", "changed"},
                                     {"deviceTime", "2026-03-01T13:00:00+01:00"}},
                            .end = end}),
                  1);
    }

    AuditCli cli{GetParam()};
};

// The lines of `text` with their runs of spaces made one.
QStringList squeezed(const QString& text) {
    // Static, so the pattern is compiled once. It matches spaces only, and the column padding
    // shrinks to one space, so the tests need not know the column widths.
    static const QRegularExpression spaces(QStringLiteral(" +"));
    QStringList lines;
    for (const QString& line : text.split(u'\n')) {
        // Works on a copy because replace() edits in place and the loop's line is const. An indent
        // also shrinks to a single space, which is why the expected table rows start with one.
        lines.append(QString(line).replace(spaces, QStringLiteral(" ")));
    }
    return lines;
}

// A star marks a setting whose value sent differs from the one before; an exclamation mark one
// whose read-back differs from what was sent, as with 2 sent and 3.5 read back.
TEST_P(Shown, SettingsStandSideBySideWithTheChangesMarked) {
    const CliRunner::Result result = cli.audit({QStringLiteral("show"), QStringLiteral("1")});
    ASSERT_EQ(result.code, 0) << shown(result);
    const QStringList lines = squeezed(result.out);
    // Each text must be a whole line of the output, not a part of one, so a wrong mark or an extra
    // column fails.
    for (const QString& expected : {
             QStringLiteral(" Setting Before Sent Read back"),
             QStringLiteral(" * highTemperature 8 10 10"),
             QStringLiteral(" ! lowTemperature 2 2 3.5"),
             QStringLiteral(" * pdfPassword (password) changed (password)"),
             // The clock runs on after it is set: its read-back is no difference.
             QStringLiteral(" * deviceTime 2026-02-27T07:40:00+01:00 2026-03-01T13:00:00+01:00 "
                            "2026-03-01T13:00:09+01:00"),
             QStringLiteral(" 1 SETHT:10.0"),
             QStringLiteral(" 3 PDFPWD:(password)"),
             QStringLiteral("Operator: ann (ANN)"),
             QStringLiteral("Computer: bench-1"),
             QStringLiteral("Action: write"),
             QStringLiteral("Logger: SIM0001 over hid"),
         }) {
        EXPECT_TRUE(lines.contains(expected)) << expected.toStdString() << "\n" << shown(result);
    }
    // The end has the same time as the start, because the test clock stands still while the record
    // is made and moves only afterwards.
    EXPECT_TRUE(lines.contains(QStringLiteral(
        "Ending: refused: lowTemperature read back as 3.5, not 2, at 2026-03-01T13:00:00+01:00")))
        << shown(result);
    // The commands come in the order they were sent.
    EXPECT_LT(result.out.indexOf(QStringLiteral("SETHT:")),
              result.out.indexOf(QStringLiteral("SETLT:")));
}

TEST_P(Shown, JsonGivesTheWholeRecord) {
    const CliRunner::Result result =
        cli.audit({QStringLiteral("show"), QStringLiteral("1"), QStringLiteral("--json")});
    ASSERT_EQ(result.code, 0) << shown(result);
    // With show the document is one object, not an array as with list, and carries the settings,
    // commands and read-back in full.
    const QJsonObject record = printedJson(result).object();
    EXPECT_EQ(record["jsonVersion"].toInt(), 1);
    EXPECT_TRUE(record["ok"].toBool());
    EXPECT_EQ(record["command"].toString(), QStringLiteral("audit"));
    EXPECT_EQ(record["station"].toString(), QStringLiteral("ann@bench-1"));
    EXPECT_EQ(record["chainIndex"].toInt(), 1);
    EXPECT_EQ(record["settingsBefore"].toObject()["highTemperature"].toDouble(), 8);
    EXPECT_EQ(record["settingsSent"].toObject()["pdfPassword"].toString(),
              QStringLiteral("changed"));
    EXPECT_EQ(record["settingsReadBack"].toObject()["lowTemperature"].toDouble(), 3.5);
    EXPECT_EQ(record["commands"].toArray().size(), 3);
    EXPECT_EQ(record["commands"].toArray().at(2).toString(), QStringLiteral("PDFPWD:(password)"));
    EXPECT_EQ(record["ending"].toString(), QStringLiteral("refused"));
    EXPECT_EQ(record["endTime"].toString(), QStringLiteral("2026-03-01T13:00:00+01:00"));
    // Only its presence is checked; the test fixes no value for it.
    EXPECT_FALSE(record["keyFingerprint"].toString().isEmpty());
}

// The store holds record 1 alone, so 2 is a well-formed number with nothing behind it: exit code
// 1, the number named on standard error and nothing on standard output.
TEST_P(Shown, ARecordThatIsNotThereIsNamed) {
    const CliRunner::Result result = cli.audit({QStringLiteral("show"), QStringLiteral("2")});
    EXPECT_EQ(result.code, 1) << shown(result);
    EXPECT_TRUE(result.err.contains(QStringLiteral("there is no record 2"))) << shown(result);
    EXPECT_EQ(result.out, QString());
}

INSTANTIATE_TEST_SUITE_P(Stores, Shown, ::testing::Values(StoreKind::SQLite, StoreKind::PostgreSQL),
                         [](const auto& info) { return storeName(info.param); });

} // namespace
