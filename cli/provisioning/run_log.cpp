#include "cli/provisioning/run_log.h"

#include "files/csv_cell.h"
#include "settings/setting_table.h"

#include <QFile>
#include <vector>

namespace {

struct Column {
    QString name;
    bool number; // a column of numbers, left as numbers for a spreadsheet
};

// The columns: the logger and the template, the settings sent (as the settings table gives
// them), and how the write ended.
const std::vector<Column>& columns() {
    static const std::vector<Column> all = [] {
        std::vector<Column> list;
        for (const char* name :
             {"time_utc", "device_id", "link", "path", "template", "template_sha256"}) {
            list.push_back({QString::fromLatin1(name), false});
        }
        for (const SettingRow* row : rowsByLogColumn()) {
            list.push_back({row->output.logColumn.toString(), row->output.logNumber});
        }
        for (const char* name : {"result", "message", "pdf_password_source"}) {
            list.push_back({QString::fromLatin1(name), false});
        }
        return list;
    }();
    return all;
}

// The UTF-8 byte-order mark, by which spreadsheets on Windows know the file's encoding.
constexpr char byteOrderMarkBytes[] = "\xEF\xBB\xBF";

bool isNumberColumn(qsizetype column) {
    return column >= 0 && static_cast<std::size_t>(column) < columns().size() &&
           columns()[static_cast<std::size_t>(column)].number;
}

QByteArray withoutLineEnd(QByteArray line) {
    while (line.endsWith('\n') || line.endsWith('\r')) {
        line.chop(1);
    }
    return line;
}

// What the run log at `path` needs before its next row so that the row starts a line of its
// own: nothing when its last line ends, else the rest of a line end (its last row was cut off,
// or the file was edited by hand).
Outcome<QByteArray> missingLineEnd(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(file.size() - 1)) {
        return Failure{
            QStringLiteral("cannot read the run log %1: %2").arg(path, file.errorString())};
    }
    const QByteArray last = file.read(1);
    return QByteArray(last == "\n" ? "" : last == "\r" ? "\n" : "\r\n");
}

// Whether the run log at `path` starts with this version's header line.
Status sameHeader(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Failure{
            QStringLiteral("cannot read the run log %1: %2").arg(path, file.errorString())};
    }
    QByteArray first = file.readLine(4096);
    if (first.startsWith(byteOrderMarkBytes)) {
        first.remove(0, sizeof byteOrderMarkBytes - 1);
    }
    // A header whose line end was lost is still this version's header.
    if (withoutLineEnd(first) == withoutLineEnd(RunLog::csvLine(RunLog::header()))) {
        return Status::success();
    }
    return Failure{QStringLiteral("the run log %1 has other columns than this version writes "
                                  "(its first line is not the header \"%2\"); give a new file "
                                  "with --log")
                       .arg(path, RunLog::header().join(QLatin1Char(',')))};
}

} // namespace

const QStringList& RunLog::header() {
    static const QStringList names = [] {
        QStringList all;
        for (const Column& column : columns()) {
            all.append(column.name);
        }
        return all;
    }();
    return names;
}

QByteArray RunLog::csvLine(const QStringList& fields) {
    QStringList cells;
    for (qsizetype column = 0; column < fields.size(); ++column) {
        const QString& field = fields.at(column);
        cells.append(isNumberColumn(column) ? csvNumberCell(field) : csvTextCell(field));
    }
    return cells.join(QLatin1Char(',')).toUtf8() + "\r\n";
}

Outcome<RunLog> RunLog::open(const QString& path, bool byteOrderMark) {
    auto file = AppendFile::open(path, QStringLiteral("the run log"));
    if (!file) {
        return file.failure();
    }
    RunLog log(std::move(*file));
    if (!log.file_.wasEmpty()) {
        // Rows under another header would land in the wrong columns.
        if (const Status same = sameHeader(path); !same) {
            return same.failure();
        }
        const Outcome<QByteArray> lineEnd = missingLineEnd(path);
        if (!lineEnd) {
            return lineEnd.failure();
        }
        if (!lineEnd->isEmpty()) {
            if (const Status ended = log.file_.append(*lineEnd); !ended) {
                return ended.failure();
            }
        }
        return log;
    }
    const QByteArray start = byteOrderMark ? QByteArray(byteOrderMarkBytes) : QByteArray();
    if (const Status written = log.file_.append(start + csvLine(header())); !written) {
        return written.failure();
    }
    return log;
}

RunLog::RunLog(AppendFile file) : file_(std::move(file)) {}

Status RunLog::append(const QStringList& fields) {
    return file_.append(csvLine(fields));
}
