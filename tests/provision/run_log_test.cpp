// The run log on its own: its cells as a spreadsheet reads them, the files it refuses, and a
// disk that takes no more.
#include "cli/provisioning/csv_cell.h"
#include "cli/provisioning/run_log.h"
#include "tests/protocol/qstring_printing.h"
#include "tests/provision/blocking_guard.h"
#include "tests/provision/csv_records.h"
#include "tests/provision/file_size_limit.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// A row of the log's width with `cells` in the first columns and "x" in the rest.
QStringList rowStartingWith(const QStringList& cells) {
    QStringList row = cells;
    while (row.size() < RunLog::header().size()) {
        row << QStringLiteral("x");
    }
    return row;
}

qsizetype column(const char* name) {
    return RunLog::header().indexOf(QString::fromLatin1(name));
}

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
    row[column("template")] = QStringLiteral("-plan\r\n.ftpl");
    row[column("message")] = QStringLiteral("+write: refused");
    row[column("high_temperature")] = QStringLiteral("-5.5");
    row[column("low_temperature")] = QStringLiteral("-20.0");
    row[column("record_interval_min")] = QStringLiteral("=2+3");

    const std::optional<std::vector<QStringList>> records = parseCsv(RunLog::csvLine(row));

    ASSERT_TRUE(records.has_value()) << RunLog::csvLine(row).toStdString();
    ASSERT_EQ(records->size(), 1u);
    const QStringList& back = records->front();
    ASSERT_EQ(back.size(), RunLog::header().size());
    QStringList expected = row;
    for (const char* text : {"device_id", "path", "template", "message", "record_interval_min"}) {
        expected[column(text)].prepend(u'\'');
    }
    EXPECT_EQ(back, expected);
}

TEST(RunLogFile, OnlyARegularFileIsARunLogAndNothingElseBlocks) {
    QTemporaryDir folder;
    const QString fifo = folder.filePath("pipe");
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const struct {
        QString path;
        const char* kind;
    } cases[] = {
        {fifo, "is a named pipe"},
        {QStringLiteral("/dev/null"), "is a device"},
        {folder.path(), "is a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const QString error =
            withoutBlockingOn(fifo, [&c] { return RunLog::open(c.path).error(); });
        EXPECT_TRUE(error.contains(c.path) && error.contains(QString::fromLatin1(c.kind)))
            << error.toStdString();
    }
}

TEST(RunLogFile, ARowTheDiskHasNoRoomForIsNotLeftHalfWritten) {
    QTemporaryDir folder;
    const QString path = folder.filePath("runs.csv");
    Outcome<RunLog> log = RunLog::open(path);
    ASSERT_TRUE(log.ok()) << log.error().toStdString();
    const QByteArray header = fileBytes(path);
    const QStringList first = rowStartingWith({"2024-03-05T14:07:08+00:00", "QV0001"});
    const QStringList second = rowStartingWith({"2024-03-05T14:08:08+00:00", "QV0002"});

    {
        FileSizeLimit limit(static_cast<rlim_t>(header.size() + 10)); // room for part of a row
        const Status partial = log->append(first);
        EXPECT_FALSE(partial.ok());
        EXPECT_TRUE(partial.error().contains(path)) << partial.error().toStdString();
        EXPECT_EQ(fileBytes(path), header) << "the part of the row is cut off";

        limit.limitTo(static_cast<rlim_t>(header.size())); // no room at all
        const Status none = log->append(first);
        EXPECT_FALSE(none.ok());
        EXPECT_TRUE(none.error().startsWith("cannot write the run log"))
            << none.error().toStdString();
        EXPECT_EQ(fileBytes(path), header);
    }

    ASSERT_TRUE(log->append(second).ok()) << "room again";
    EXPECT_EQ(fileBytes(path), header + RunLog::csvLine(second));
}

} // namespace
