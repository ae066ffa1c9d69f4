// The run log on its own where POSIX gives the means: the files it refuses (a named pipe, a
// device) and a disk that takes no more.
#include "cli/provisioning/run_log.h"
#include "tests/protocol/qstring_printing.h"
#include "tests/provision/blocking_guard.h"
#include "tests/provision/file_size_limit.h"
#include "tests/provision/run_log_rows.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Opens the file through a handle of its own and reads from the first byte, so the result is what
// has reached the file. A failed open marks the test as failed but goes on with empty bytes.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

TEST(RunLogFile, OnlyARegularFileIsARunLogAndNothingElseBlocks) {
    QTemporaryDir folder;
    const QString fifo = folder.filePath("pipe");
    // Without the pipe the first case would meet an absent path instead, so the test stops here.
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
        // A plain open of a pipe for one direction waits until its other end is opened, which
        // could hang the test.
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
    // Taken from the file rather than built with csvLine, so the comparisons below hold whatever
    // open() puts at the start.
    const QByteArray header = fileBytes(path);
    const QStringList first = rowStartingWith({"2024-03-05T14:07:08+00:00", "QV0001"});
    const QStringList second = rowStartingWith({"2024-03-05T14:08:08+00:00", "QV0002"});

    {
        // The row's timestamp alone is 25 characters, so a write that stops 10 bytes past the
        // header has surely not finished its first cell.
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

    // The same log object goes on after two failed appends. The second row must follow the header
    // directly, with nothing of the first between them.
    ASSERT_TRUE(log->append(second).ok()) << "room again";
    EXPECT_EQ(fileBytes(path), header + RunLog::csvLine(second));
}

} // namespace
