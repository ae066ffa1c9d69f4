/*
 * Builds the rows of a CSV log and appends them to a regular file. Opening yields a log that holds
 * the file handle and the path, the path serving only for messages. The header and later rows are
 * both turned into bytes by the same line builder and pass through one write routine, which
 * reports success only after a flush.
 */
#include "cli/run_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Quotes a field only when it holds a comma, a quote or a line break: a,b becomes "a,b", and 5"
// becomes "5""". The copy is needed because replace changes the string it is called on.
QString csvField(const QString& field) {
    if (!field.contains(QLatin1Char(',')) && !field.contains(QLatin1Char('"')) &&
        !field.contains(QLatin1Char('\n')) && !field.contains(QLatin1Char('\r'))) {
        return field;
    }
    return QLatin1Char('"') + QString(field).replace(QStringLiteral("\""), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

} // namespace

const QStringList& RunLog::header() {
    static const QStringList columns = {"time_utc",
                                        "device_id",
                                        "link",
                                        "path",
                                        "template",
                                        "template_sha256",
                                        "temperature_unit",
                                        "record_interval_min",
                                        "start_delay_min",
                                        "time_zone",
                                        "stop_button",
                                        "start_mode",
                                        "start_time",
                                        "high_temperature",
                                        "low_temperature",
                                        "high_humidity",
                                        "low_humidity",
                                        "result",
                                        "message"};
    return columns;
}

// Cells are placed by position alone, so callers must pass fields in the header's order; the count
// is not checked here.
QByteArray RunLog::csvLine(const QStringList& fields) {
    QStringList quoted;
    for (const QString& field : fields) {
        quoted.append(csvField(field));
    }
    return quoted.join(QLatin1Char(',')).toUtf8() + "\r\n";
}

Outcome<RunLog> RunLog::open(const QString& path) {
    const QByteArray name = path.toLocal8Bit();
    // O_APPEND makes each write go to the current end of the file. The mode 0644, less the umask,
    // applies only when the call creates the file.
    FileHandle file(::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644));
    if (file.get() < 0) {
        return systemFailure(QStringLiteral("cannot open the run log"), path);
    }
    struct stat status {};
    // Asks about the open descriptor, not the path, so type and size belong to the very file the
    // rows go to.
    if (::fstat(file.get(), &status) != 0) {
        return systemFailure(QStringLiteral("cannot read the run log"), path);
    }
    if (!S_ISREG(status.st_mode)) {
        return Failure{QStringLiteral("the run log %1 is not a regular file").arg(path)};
    }
    RunLog log(std::move(file), path);
    // Size 0 covers a file just created and one that was already there but empty.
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
    // A short count is a failure; no second write is tried for the rest.
    if (written != static_cast<ssize_t>(bytes.size())) {
        return Failure{QStringLiteral("the run log %1 took only part of a row").arg(path_)};
    }
    // A finished write may still sit in the system's cache, so success waits for fsync.
    if (::fsync(file_.get()) != 0) {
        return systemFailure(QStringLiteral("cannot flush the run log"), path_);
    }
    return Status::success();
}
