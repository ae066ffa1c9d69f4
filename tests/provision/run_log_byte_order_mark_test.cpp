// The run log as Windows programs open it: a new log starts with a UTF-8 byte-order mark on
// Windows (unless --log-no-bom), never on Linux; a log that is appended to keeps what it starts
// with, so a mark never lands inside it; and the template's path has the platform's separators.
#include "cli/platform_conventions.h"
#include "cli/provisioning/run_log.h"
#include "tests/protocol/qstring_printing.h"
#include "tests/provision/provisioning_fixture.h"
#include "tests/provision/run_log_rows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QByteArray byteOrderMark("\xEF\xBB\xBF");

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

TEST(RunLogByteOrderMark, ANewLogHasOneOnWindowsUnlessTheUserAsksForNone) {
    struct Case {
        Platform platform;
        bool noByteOrderMarkAsked;
        bool byteOrderMark;
    };
    for (const Case& c :
         {Case{Platform::Windows, false, true}, Case{Platform::Windows, true, false},
          Case{Platform::Linux, false, false}, Case{Platform::Linux, true, false}}) {
        SCOPED_TRACE(std::string(c.platform == Platform::Windows ? "Windows" : "Linux") +
                     (c.noByteOrderMarkAsked ? ", --log-no-bom" : ""));
        EXPECT_EQ(newRunLogHasByteOrderMark(c.platform, c.noByteOrderMarkAsked), c.byteOrderMark);
    }
}

// Two runs of a station on one log, each asking for a mark or not: the first run decides, the
// header is checked past the mark, and no mark ever comes after the start.
TEST(RunLogByteOrderMark, AnAppendedLogKeepsWhatItStartsWith) {
    struct Case {
        const char* name;
        bool firstRun;
        bool secondRun;
    };
    for (const Case& c : {Case{"made with a mark, appended with one asked", true, true},
                          Case{"made with a mark, appended without", true, false},
                          Case{"made without, appended with one asked", false, true},
                          Case{"made without, appended without", false, false}}) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("runs.csv"));
        for (const bool asked : {c.firstRun, c.secondRun}) {
            Outcome<RunLog> log = RunLog::open(path, asked);
            ASSERT_TRUE(log.ok()) << log.error().toStdString();
            ASSERT_TRUE(log->append(rowStartingWith({QStringLiteral("Данные 数据")})).ok());
        }
        const QByteArray bytes = bytesOf(path);
        EXPECT_EQ(bytes.startsWith(byteOrderMark), c.firstRun);
        EXPECT_EQ(bytes.count(byteOrderMark), c.firstRun ? 1 : 0);
        const QByteArray text = c.firstRun ? bytes.mid(byteOrderMark.size()) : bytes;
        EXPECT_TRUE(text.startsWith(RunLog::csvLine(RunLog::header())));
        EXPECT_EQ(text.count("Данные 数据"), 2);
    }
}

class StationLog : public Provisioning {};

// The station's own choice on this platform, and --log-no-bom: the log's start, and the path of
// the template as the platform writes paths.
TEST_F(StationLog, StartsAsThePlatformsProgramsReadIt) {
    plug("QV0001");
    for (const bool noByteOrderMarkAsked : {false, true}) {
        SCOPED_TRACE(noByteOrderMarkAsked ? "--log-no-bom" : "by default");
        QFile::remove(folder.filePath("runs.csv"));
        QStringList arguments{"provision", plan(), "--log", folder.filePath("runs.csv"),
                              "--count",   "1"};
        if (noByteOrderMarkAsked) {
            arguments << "--log-no-bom";
        }
        const CliRunner::Result result = cli.run(arguments);
        ASSERT_EQ(result.code, 0) << result.err.toStdString();

        const QByteArray bytes = bytesOf(folder.filePath("runs.csv"));
        EXPECT_EQ(bytes.startsWith(byteOrderMark),
                  newRunLogHasByteOrderMark(kThisPlatform, noByteOrderMarkAsked));
        const std::vector<QStringList> rows = logRows();
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0], RunLog::header());
        const QString templatePath = field(rows[1], "template");
        EXPECT_EQ(templatePath, QDir::toNativeSeparators(QFileInfo(plan()).absoluteFilePath()));
        EXPECT_EQ(templatePath.contains(u'\\'), kThisPlatform == Platform::Windows);
        EXPECT_EQ(templatePath.contains(u'/'), kThisPlatform == Platform::Linux);
    }
}

} // namespace
