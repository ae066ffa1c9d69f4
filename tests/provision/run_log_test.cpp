// The run log on its own: its cells as a spreadsheet reads them and a row that parses back.
#include "cli/provisioning/run_log.h"
#include "files/csv_cell.h"
#include "tests/protocol/qstring_printing.h"
#include "tests/provision/csv_records.h"
#include "tests/provision/run_log_rows.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Gives -1 for a name the header lacks, and the callers use the result as an index unchecked, so
// they must pass names exactly as the header has them.
qsizetype column(const char* name) {
    return RunLog::header().indexOf(QString::fromLatin1(name));
}

// A leading =, +, -, @, tab or carriage return gets an apostrophe before it; elsewhere in the
// text, as in "a=1" or " =1", it does not. Quotes come on top for a comma, a quote or a line
// break: "=1,2" first becomes '=1,2 and is then quoted whole because of its comma.
TEST(CsvCells, TextThatLooksLikeAFormulaIsShownAsText) {
    const struct {
        const char* text;
        const char* cell;
    } cases[] = {
        {"QV0001", "QV0001"},
        {"", ""},
        {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
        {"+1+1", "'+1+1"},
        {"-2+3", "'-2+3"},
        {"-5.5", "'-5.5"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tcmd", "'\tcmd"},
        {"\r=1", "\"'\r=1\""},
        {"=1,2", "\"'=1,2\""},
        {"a=1", "a=1"},
        {" =1", " =1"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(csvTextCell(QString::fromUtf8(c.text)), QString::fromUtf8(c.cell));
    }
}

// A sign is kept only where the whole text is a number: "-5.5" passes, "-5.5+1" does not, and
// "-.5" fails for want of a digit before the point. "1,5" is no number either, but it starts with
// nothing a formula starts with, so it is quoted without an apostrophe.
TEST(CsvCells, NumbersStayNumbersAndAnythingElseInANumberColumnIsText) {
    const struct {
        const char* number;
        const char* cell;
    } cases[] = {
        {"-5.5", "-5.5"}, {"25.0", "25.0"},      {"5", "5"},    {"+3", "+3"},    {"", ""},
        {"-", "'-"},      {"-5.5+1", "'-5.5+1"}, {"=1", "'=1"}, {"-.5", "'-.5"}, {"1,5", "\"1,5\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(csvNumberCell(QString::fromUtf8(c.number)), QString::fromUtf8(c.cell));
    }
}

TEST(RunLogFile, AHostileRowParsesBackWithItsTextNeutralisedAndItsNumbersIntact) {
    QStringList row = rowStartingWith({});
    row[column("device_id")] = QStringLiteral("=cmd|' /C calc'!A0");
    row[column("path")] = QStringLiteral("@path,with \"quotes\"");
    // The line break inside the cell must come back as text and not end the record.
    row[column("template")] = QStringLiteral("-plan\r\n.ftpl");
    row[column("message")] = QStringLiteral("+write: refused");
    row[column("high_temperature")] = QStringLiteral("-5.5");
    row[column("low_temperature")] = QStringLiteral("-20.0");
    // This goes in a number column but is no number, so it is expected back with an apostrophe
    // like the text cells.
    row[column("record_interval_min")] = QStringLiteral("=2+3");

    const std::optional<std::vector<QStringList>> records = parseCsv(RunLog::csvLine(row));

    ASSERT_TRUE(records.has_value()) << RunLog::csvLine(row).toStdString();
    // A second record would mean that the line break in the template cell had split the row.
    ASSERT_EQ(records->size(), 1u);
    const QStringList& back = records->front();
    ASSERT_EQ(back.size(), RunLog::header().size());
    // Only the five columns named in the loop gain an apostrophe; the two negative temperatures
    // must come back as they went in.
    QStringList expected = row;
    for (const char* text : {"device_id", "path", "template", "message", "record_interval_min"}) {
        expected[column(text)].prepend(u'\'');
    }
    EXPECT_EQ(back, expected);
}

// A run log whose last line lost its line end (a row cut off by hand or by another program)
// gets one before the next row, which starts a line of its own; every line keeps its columns.
TEST(RunLogFile, TheNextRowStartsALineOfItsOwnWhereTheLastLostItsLineEnd) {
    const QByteArray header = RunLog::csvLine(RunLog::header());
    const QByteArray row =
        RunLog::csvLine(rowStartingWith({"2024-03-05T14:07:08+00:00", "QV0001"}));
    // A line ends in two bytes, carriage return and line feed, so chopping two leaves the row
    // without any line end.
    const QByteArray rowWithoutEnd = row.chopped(2);
    const struct {
        const char* what;
        QByteArray before;
        QByteArray kept; // what stands before the new row afterwards
    } cases[] = {
        {"whole rows", header + row, header + row},
        {"a row without its line end", header + rowWithoutEnd, header + row},
        {"a row that lost its line feed", header + rowWithoutEnd + "\r", header + row},
        {"a header without its line end", header.chopped(2), header},
    };
    // Differs from the earlier row in time and ID, so the two cannot be taken for each other in
    // the comparison.
    const QStringList next = rowStartingWith({"2024-03-05T14:08:08+00:00", "QV0002"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        const QString path = folder.filePath("runs.csv");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.before);
        // Closing writes out what QFile still buffers, so open() meets the whole prepared content.
        file.close();

        Outcome<RunLog> log = RunLog::open(path);
        ASSERT_TRUE(log.ok()) << log.error().toStdString();
        ASSERT_TRUE(log->append(next).ok());

        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray after = file.readAll();
        // Compares all the bytes, so a line end that is doubled or only half restored fails too:
        // after a lone carriage return just the line feed may be added.
        EXPECT_EQ(after, c.kept + RunLog::csvLine(next)) << after.toStdString();
        const std::optional<std::vector<QStringList>> rows = parseCsv(after);
        ASSERT_TRUE(rows.has_value());
        // Had the new row run on from the old one, a single line would hold the cells of both and
        // be too wide.
        for (const QStringList& line : *rows) {
            EXPECT_EQ(line.size(), RunLog::header().size()) << line.join(',').toStdString();
        }
    }
}

} // namespace
