#pragma once

#include "cli/provisioning/append_file.h"
#include "files/outcome.h"

#include <QString>
#include <QStringList>

// The record of a provisioning station: a CSV file with a header, one complete row per
// logger appended in one write and flushed to the disk at once, so that a crash or a pulled
// plug never leaves half a row, nor does a full disk (the part of a row it took is cut off
// again). Rows follow RFC 4180 (fields with a comma, a quote or a line break are quoted,
// quotes doubled) and lines end in CR LF, so the file opens in a spreadsheet as it is; text
// that a spreadsheet would take for a formula gets a leading apostrophe (see csv_cell.h).
class RunLog {
  public:
    static const QStringList& header();

    // Opens the file for appending, creating it with its header when it is new or empty, the
    // header after a UTF-8 byte-order mark when `byteOrderMark` asks for one. A file that is
    // appended to keeps what it starts with, with or without a byte-order mark. A file that
    // starts with another header (an older version's columns) is refused, as is anything but
    // a regular file (a folder, a named pipe, a device). A file whose last line has lost its
    // line end gets one, so that the next row starts a line of its own.
    static Outcome<RunLog> open(const QString& path, bool byteOrderMark = false);

    RunLog(RunLog&&) noexcept = default;
    RunLog& operator=(RunLog&&) = delete;
    RunLog(const RunLog&) = delete;

    // Appends one row of header().size() fields and waits until it is on the disk.
    Status append(const QStringList& fields);

    // One CSV line for `fields` in the header's columns, line end included. The number
    // columns keep plain numbers as numbers; every other cell is text.
    static QByteArray csvLine(const QStringList& fields);

  private:
    explicit RunLog(AppendFile file);

    AppendFile file_;
};
