#include "cli/provisioning/run_log.h"

#include "cli/provisioning/csv_cell.h"

#include <array>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Column {
    const char* name;
    bool number; // a column of numbers, left as numbers for a spreadsheet
};

constexpr std::array columns = {
    Column{"time_utc", false},
    Column{"device_id", false},
    Column{"link", false},
    Column{"path", false},
    Column{"template", false},
    Column{"template_sha256", false},
    Column{"temperature_unit", false},
    Column{"record_interval_min", true},
    Column{"start_delay_min", true},
    Column{"time_zone", false},
    Column{"stop_button", false},
    Column{"start_mode", false},
    Column{"start_time", false},
    Column{"high_temperature", true},
    Column{"low_temperature", true},
    Column{"high_humidity", true},
    Column{"low_humidity", true},
    Column{"result", false},
    Column{"message", false},
};

bool isNumberColumn(qsizetype column) {
    return column >= 0 && static_cast<std::size_t>(column) < columns.size() &&
           columns[static_cast<std::size_t>(column)].number;
}

// What a path that is not a regular file is, in words; nothing for a regular file.
std::optional<QString> otherKindOfFile(mode_t mode) {
    if (S_ISREG(mode)) {
        return std::nullopt;
    }
    if (S_ISDIR(mode)) {
        return QStringLiteral("a folder");
    }
    if (S_ISFIFO(mode)) {
        return QStringLiteral("a named pipe");
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return QStringLiteral("a device");
    }
    if (S_ISSOCK(mode)) {
        return QStringLiteral("a socket");
    }
    return QStringLiteral("no regular file");
}

Failure notARegularFile(const QString& path, const QString& kind) {
    return Failure{QStringLiteral("the run log %1 is %2, not a regular file").arg(path, kind)};
}

} // namespace

const QStringList& RunLog::header() {
    static const QStringList names = [] {
        QStringList all;
        for (const Column& column : columns) {
            all.append(QString::fromLatin1(column.name));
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

Outcome<RunLog> RunLog::open(const QString& path) {
    const QByteArray name = path.toLocal8Bit();
    // Looked at before opening: opening a named pipe for writing would wait for a reader.
    struct stat status {};
    if (::stat(name.constData(), &status) == 0) {
        if (const std::optional<QString> kind = otherKindOfFile(status.st_mode)) {
            return notARegularFile(path, *kind);
        }
    }
    // Opened without blocking all the same, in case the path was replaced in between.
    FileHandle file(
        ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644));
    if (file.get() < 0) {
        return systemFailure(QStringLiteral("cannot open the run log"), path);
    }
    if (::fstat(file.get(), &status) != 0) {
        return systemFailure(QStringLiteral("cannot read the run log"), path);
    }
    if (const std::optional<QString> kind = otherKindOfFile(status.st_mode)) {
        return notARegularFile(path, *kind);
    }
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        return systemFailure(QStringLiteral("cannot set up the run log"), path);
    }
    RunLog log(std::move(file), path);
    if (status.st_size == 0) {
        if (const Status written = log.writeAll(csvLine(header())); !written) {
            return written.failure();
        }
    }
    return log;
}

RunLog::RunLog(FileHandle file, QString path) : file_(std::move(file)), path_(std::move(path)) {}

Status RunLog::append(const QStringList& fields) {
    return writeAll(csvLine(fields));
}

Status RunLog::writeAll(const QByteArray& bytes) {
    // One write of the whole row: with O_APPEND it lands at the end in one piece.
    const ssize_t written =
        ::write(file_.get(), bytes.constData(), static_cast<size_t>(bytes.size()));
    if (written < 0) {
        return systemFailure(QStringLiteral("cannot write the run log"), path_);
    }
    if (written != static_cast<ssize_t>(bytes.size())) {
        removeLast(written);
        return Failure{QStringLiteral("the run log %1 took only %2 of the %3 bytes of a row "
                                      "(is the disk full?)")
                           .arg(path_)
                           .arg(written)
                           .arg(bytes.size())};
    }
    if (::fsync(file_.get()) != 0) {
        return systemFailure(QStringLiteral("cannot flush the run log"), path_);
    }
    return Status::success();
}

void RunLog::removeLast(ssize_t bytes) {
    // The part of a row that a full disk took is the end of the file, unless another program
    // appended after it; cutting it off keeps the rows after a freed disk whole.
    struct stat status {};
    if (::fstat(file_.get(), &status) == 0 && status.st_size >= bytes) {
        [[maybe_unused]] const int cut = ::ftruncate(file_.get(), status.st_size - bytes);
    }
}
