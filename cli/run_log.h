#pragma once

#include "config/file_handle.h"
#include "config/outcome.h"

#include <QString>
#include <QStringList>

// The record of a provisioning station: a CSV file with a header, one complete row per
// logger appended in one write and flushed to the disk at once, so that a crash or a pulled
// plug never leaves half a row. Rows follow RFC 4180 (fields with a comma, a quote or a line
// break are quoted, quotes doubled) and lines end in CR LF, so the file opens in a
// spreadsheet as it is.
class RunLog {
  public:
    static const QStringList& header();

    // Opens the file for appending, creating it with its header when it is new or empty.
    static Outcome<RunLog> open(const QString& path);

    RunLog(RunLog&&) noexcept = default;
    RunLog& operator=(RunLog&&) = delete;
    RunLog(const RunLog&) = delete;

    // Appends one row of header().size() fields and waits until it is on the disk.
    Status append(const QStringList& fields);

    // One CSV line for `fields`, line end included.
    static QByteArray csvLine(const QStringList& fields);

  private:
    RunLog(FileHandle file, QString path);
    Status writeAll(const QByteArray& bytes);

    FileHandle file_;
    QString path_;
};
