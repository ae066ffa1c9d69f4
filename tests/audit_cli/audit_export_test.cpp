// audit export --csv: the file's cells, and the files it will not replace.
#include "audit_cli_fixture.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// A new CSV file starts with a UTF-8 byte-order mark on Windows, where spreadsheets need one to
// show its text, and with none on Linux.
#ifdef _WIN32
const QByteArray kFileStart = QByteArrayLiteral("\xEF\xBB\xBF");
#else
const QByteArray kFileStart;
#endif

// A file that cannot be opened reads as empty, so a missing export shows up as a failed
// comparison.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An SQLite store with two records: ann's refused write, whose texts hold the characters that CSV
// must quote, and bob's plain write a day later.
class Exported : public ::testing::Test {
  protected:
    // The sequence numbers 1 and 2 are asserted because the tests below look for rows by them.
    void SetUp() override {
        AuditEnd refused;
        refused.ending = AuditEnding::Refused;
        refused.cause = QStringLiteral("the logger said \"no\", twice");
        refused.commands = {QStringLiteral("SETHT:10.0"), QStringLiteral("PDFPWD:(password)")};
        ASSERT_EQ(cli.make({.deviceId = QStringLiteral("=HYPERLINK(\"x\")"),
                            .sent = {{"highTemperature", 10}},
                            .end = refused}),
                  1);
        ASSERT_EQ(
            cli.make({.account = QStringLiteral("bob"), .deviceId = QStringLiteral("SIM0002")}), 2);
    }

    // The whole command becomes "audit export --csv PATH MORE --audit-db STORE", the last part
    // added by AuditCli::audit.
    CliRunner::Result exportTo(const QString& path, const QStringList& more = {}) {
        return cli.audit(QStringList{QStringLiteral("export"), QStringLiteral("--csv"), path} +
                         more);
    }

    AuditCli cli{StoreKind::SQLite};
    QTemporaryDir folder;
    // Must stay below the folder: members are initialised in the order they are declared, and this
    // path is built from it. The file itself does not exist until a test makes or exports it.
    QString target = folder.filePath(QStringLiteral("audit.csv"));
};

TEST_F(Exported, CellsAreQuotedAndFormulasDisarmed) {
    const CliRunner::Result result = exportTo(target);
    ASSERT_EQ(result.code, 0) << shown(result);
    EXPECT_EQ(result.out, QString()) << "quiet when nothing is asked";
    const QByteArray csv = bytesOf(target);
    // Lines end in CR LF.
    EXPECT_TRUE(csv.startsWith(kFileStart + "sequence,time,utc_time,operator,"))
        << csv.toStdString();
    // Splitting at LF leaves the CR at the end of a row. It also cuts the commands cell, which has
    // a bare LF inside its quotes, so only the header row is taken from this list and the other
    // checks search the whole text.
    const QList<QByteArray> rows = csv.split('\n');
    EXPECT_TRUE(rows[0].endsWith('\r'));
    // The device ID a spreadsheet would run gets an apostrophe, then quotes for its quotes.
    EXPECT_TRUE(csv.contains(",\"'=HYPERLINK(\"\"x\"\")\",")) << csv.toStdString();
    // This cause holds both a comma and quotes: the cell is quoted as a whole and its inner quotes
    // are doubled.
    EXPECT_TRUE(csv.contains(",\"the logger said \"\"no\"\", twice\",")) << csv.toStdString();
    // The commands, one per line of their cell, the password masked as the record holds it.
    EXPECT_TRUE(csv.contains("\"SETHT:10.0\nPDFPWD:(password)\"")) << csv.toStdString();
    // The settings sent are one cell of compact JSON, so the quotes around the key are doubled
    // too.
    EXPECT_TRUE(csv.contains(",\"{\"\"highTemperature\"\":10}\",")) << csv.toStdString();
    // The fixture moves the clock from 08:15 to 12:00 UTC and then a day on after each record, so
    // record 2 falls on 2 March at 12:00 UTC, which is 13:00 at the test clock's offset of one
    // hour. The operator's name is the account in capitals, as testStation sets it.
    EXPECT_TRUE(csv.contains("\r\n2,2026-03-02T13:00:00+01:00,2026-03-02T12:00:00.000Z,bob,BOB,"))
        << csv.toStdString();
}

TEST_F(Exported, FiltersNarrowTheExport) {
    ASSERT_EQ(exportTo(target, {QStringLiteral("--operator"), QStringLiteral("bob")}).code, 0);
    const QByteArray csv = bytesOf(target);
    // The line break in front ties the number to the start of a row; a bare "1," could turn up
    // inside some other cell.
    EXPECT_TRUE(csv.contains("\r\n2,")) << csv.toStdString();
    EXPECT_FALSE(csv.contains("\r\n1,")) << csv.toStdString();
}

TEST_F(Exported, AFileThereIsReplacedOnlyWithForce) {
    QFile existing(target);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("kept\n");
    existing.close();

    const CliRunner::Result refused = exportTo(target);
    EXPECT_EQ(refused.code, 1) << shown(refused);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("--force"))) << shown(refused);
    // The old bytes must still be there: a refusal that had already emptied the file would fail
    // here.
    EXPECT_EQ(bytesOf(target), QByteArray("kept\n"));

    const CliRunner::Result forced = exportTo(target, {QStringLiteral("--force")});
    EXPECT_EQ(forced.code, 0) << shown(forced);
    // The header now stands at the very start, so the old text was replaced and not added to.
    EXPECT_TRUE(bytesOf(target).startsWith(kFileStart + "sequence,"));
}

TEST_F(Exported, AReadOnlyFileIsNeverReplaced) {
    QFile existing(target);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("signed off\n");
    existing.close();
    // Taken away only after the content is written and closed, as the test could not open the file
    // for writing afterwards.
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup));

    const CliRunner::Result result =
        exportTo(target, {QStringLiteral("--force"), QStringLiteral("--json")});
    // A read-only file ends with code 2 even under --force, where a file that merely exists
    // without --force ends with 1.
    EXPECT_EQ(result.code, 2) << shown(result);
    EXPECT_TRUE(result.err.contains(QStringLiteral("read-only"))) << shown(result);
    EXPECT_EQ(bytesOf(target), QByteArray("signed off\n"));
    // With --json the error is also an object on standard output, while the readable message
    // checked above stays on standard error.
    EXPECT_EQ(printedJson(result).object()["error"].toObject()["kind"].toString(),
              QStringLiteral("bad-input"));
}

TEST_F(Exported, JsonNamesTheFileAndItsRecords) {
    const CliRunner::Result result = exportTo(target, {QStringLiteral("--json")});
    ASSERT_EQ(result.code, 0) << shown(result);
    const QJsonObject report = printedJson(result).object();
    EXPECT_TRUE(report["ok"].toBool());
    EXPECT_EQ(report["records"].toInt(), 2);
    // Only the end of the path is compared, since the temporary folder has another name in each
    // run.
    EXPECT_TRUE(report["file"].toString().endsWith(QStringLiteral("audit.csv")));
}

// What the command line must say before any store is opened.
TEST(AuditUsage, MisusesNameTheCauseAndTheFix) {
    SimulatorDesk bench;
    // Run directly and not through AuditCli, which would make a store and append --audit-db to the
    // arguments.
    CliRunner cli(bench);
    // Arguments as typed, and a part of the message they must bring. The dates cover a word, a day
    // that February lacks and an hour past 24; the misspelt setting must be answered with the
    // nearest real key.
    const struct {
        QStringList arguments;
        QString said;
    } cases[] = {
        {{"audit"}, "audit takes one action"},
        {{"audit", "erase"},
         "audit has no action \"erase\"; give one of list, show, export, verify"},
        {{"audit", "show"}, "audit show needs the record's number"},
        {{"audit", "show", "x"}, "a whole number from 1 up, not \"x\""},
        {{"audit", "list", "3"}, "audit list takes no record number"},
        {{"audit", "export"}, "audit export needs --csv FILE"},
        {{"audit", "verify", "--csv", "a.csv"}, "--csv goes with audit export"},
        {{"audit", "show", "1", "--device", "SIM0001"},
         "--device goes with audit list or audit export"},
        {{"audit", "list", "--since", "yesterday"},
         "--since takes an ISO 8601 date such as 2026-03-01, or a date and time"},
        {{"audit", "list", "--until", "2026-02-30"}, "--until takes an ISO 8601 date"},
        {{"audit", "list", "--since", "2026-03-01T25:00"}, "--since takes an ISO 8601 date"},
        {{"audit", "list", "--changed", "highTempreature=8"},
         "--changed has no setting \"highTempreature\"; did you mean highTemperature?"},
        {{"audit", "list", "--changed", "=8"}, "--changed takes KEY or KEY=VALUE, KEY one of"},
        {{"audit", "verify", "--changed", "highTemperature"},
         "--changed goes with audit list or audit export"},
    };
    // The checks in this loop do not stop the test, so one run reports each misuse that goes
    // wrong, with its arguments.
    for (const auto& misuse : cases) {
        const CliRunner::Result result = cli.run(misuse.arguments);
        EXPECT_EQ(result.code, 1) << misuse.arguments.join(' ').toStdString() << "\n"
                                  << shown(result);
        EXPECT_TRUE(result.err.contains(misuse.said)) << shown(result);
        EXPECT_TRUE(result.err.contains(QStringLiteral("kelvane-cli audit --help")))
            << shown(result);
    }
}

} // namespace

namespace {

TEST(AuditUsage, TheHelpGivesTheAuditExitCodes) {
    SimulatorDesk bench;
    CliRunner cli(bench);
    const CliRunner::Result help = cli.run({QStringLiteral("help")});
    ASSERT_EQ(help.code, 0);
    // The line break and two spaces tie each text to the start of its own help line, so a number
    // elsewhere in the help does not count.
    EXPECT_TRUE(help.out.contains(QStringLiteral("\n  8  the audit trail could not be written")))
        << help.out.toStdString();
    EXPECT_TRUE(help.out.contains(QStringLiteral("\n  9  the audit trail does not verify")))
        << help.out.toStdString();
    EXPECT_TRUE(help.out.contains(QStringLiteral("\n  audit list [--device ID]")))
        << help.out.toStdString();
}

} // namespace
