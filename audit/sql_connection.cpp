#include "audit/sql_connection.h"

#include "audit/file_room.h"
#include "audit/postgresql_in_build.h"
#include "files/file_kind.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QUuid>
#include <thread>

namespace {

using Kind = AuditFailure::Kind;

// SQLite's primary result codes (the low byte of an extended code).
Kind sqliteKind(int code) {
    switch (code & 0xff) {
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        return Kind::Locked;
    case 13: // SQLITE_FULL
        return Kind::Full;
    case 14: // SQLITE_CANTOPEN
    case 26: // SQLITE_NOTADB
        return Kind::CannotOpen;
    case 8:  // SQLITE_READONLY
    case 23: // SQLITE_AUTH
        return Kind::NotWritable;
    default:
        return Kind::Failed;
    }
}

// PostgreSQL's SQLSTATE codes; a failure with none came from the client, which only fails on
// its own when the connection has gone.
Kind postgresqlKind(const QString& state) {
    if (state.isEmpty() || state.startsWith(QLatin1String("08")) ||
        state.startsWith(QLatin1String("57P"))) {
        return Kind::ConnectionLost;
    }
    if (state.startsWith(QLatin1String("53"))) {
        return Kind::Full;
    }
    if (state == QLatin1String("55P03") || state == QLatin1String("40P01")) {
        return Kind::Locked;
    }
    if (state == QLatin1String("42501") || state == QLatin1String("25006")) {
        return Kind::NotWritable;
    }
    if (state == QLatin1String("3D000") || state.startsWith(QLatin1String("28"))) {
        return Kind::CannotOpen;
    }
    return Kind::Failed;
}

// The database's words for a failure, on one line: PostgreSQL's come as lines ("ERROR:  could
// not extend file …", "HINT:  Check free disk space.", "(XX000)"), joined here with "; ".
QString causeOf(const QSqlError& error) {
    const QString text =
        error.databaseText().trimmed().isEmpty() ? error.driverText() : error.databaseText();
    QStringList parts;
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        QString part = line.simplified();
        if (text.count(u'\n') > 0 && part.endsWith(u'.')) {
            part.chop(1);
        }
        if (!part.isEmpty()) {
            parts.append(part);
        }
    }
    return parts.join(QStringLiteral("; "));
}

} // namespace

SqlConnection::SqlConnection(StoreLocation location, QString name)
    : location_(std::move(location)), name_(std::move(name)) {}

SqlConnection::~SqlConnection() {
    {
        QSqlDatabase opened = QSqlDatabase::database(name_, false);
        opened.close();
    }
    QSqlDatabase::removeDatabase(name_);
}

QSqlDatabase SqlConnection::database() const {
    return QSqlDatabase::database(name_, false);
}

AuditOutcome<std::unique_ptr<SqlConnection>> SqlConnection::open(const StoreLocation& location,
                                                                 std::chrono::milliseconds wait) {
    if (location.kind == StoreLocation::Kind::PostgreSQL && !postgresqlInThisBuild()) {
        return AuditFailure{
            Kind::CannotOpen, location.displayName(),
            QCoreApplication::translate("AuditTrail", "PostgreSQL is not available in this build")};
    }
    const SqlDialect& dialect = dialectOf(location.kind);
    const QString name =
        QStringLiteral("kelvane-audit-") + QUuid::createUuid().toString(QUuid::Id128);
    std::unique_ptr<SqlConnection> connection(new SqlConnection(location, name));
    QSqlDatabase database = QSqlDatabase::addDatabase(dialect.driver, name);
    if (!database.isValid()) {
        return AuditFailure{
            Kind::CannotOpen, location.displayName(),
            QCoreApplication::translate("AuditTrail", "the %1 driver of Qt SQL is not installed")
                .arg(dialect.name)};
    }
    const AuditStatus prepared = location.kind == StoreLocation::Kind::SQLite
                                     ? connection->prepareSqlite(wait)
                                     : connection->preparePostgresql(wait);
    if (!prepared) {
        return prepared.failure();
    }
    return connection;
}

AuditStatus SqlConnection::prepareSqlite(std::chrono::milliseconds wait) {
    // SQLite would open a named pipe or a device as a database file and fail on its first
    // read, or write its journal beside a device; such a store is refused before it is opened.
    if (const std::optional<QString> kind = otherKindOfFile(location_.path)) {
        return AuditFailure{
            Kind::CannotOpen, location_.displayName(),
            QCoreApplication::translate("AuditTrail", "it is %1, not a regular file").arg(*kind)};
    }
    QSqlDatabase sqlite = database();
    const QString folder = QFileInfo(location_.path).absolutePath();
    if (!QDir().mkpath(folder)) {
        return AuditFailure{
            Kind::CannotOpen, location_.displayName(),
            QCoreApplication::translate("AuditTrail", "cannot make the folder %1").arg(folder)};
    }
    sqlite.setDatabaseName(location_.path);
    sqlite.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(wait.count()));
    if (!sqlite.open()) {
        AuditFailure failure = failureOf(sqlite.lastError());
        failure.kind = Kind::CannotOpen;
        return failure;
    }
    // Turning a new file to the write-ahead journal, while another process opens it too, fails
    // as busy at once rather than after SQLite's own wait; so the wait is kept here.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        auto journal = run(QStringLiteral("PRAGMA journal_mode=WAL"));
        if (journal) {
            break;
        }
        if (journal.failure().kind != Kind::Locked ||
            std::chrono::steady_clock::now() >= deadline) {
            return journal.failure();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    auto synchronous = run(QStringLiteral("PRAGMA synchronous=FULL"));
    if (!synchronous) {
        return synchronous.failure();
    }
    return AuditDone{};
}

AuditStatus SqlConnection::preparePostgresql(std::chrono::milliseconds wait) {
    QSqlDatabase postgresql = database();
    postgresql.setHostName(location_.host);
    if (location_.port > 0) {
        postgresql.setPort(location_.port);
    }
    postgresql.setUserName(location_.user);
    postgresql.setPassword(location_.password);
    postgresql.setDatabaseName(location_.database);
    postgresql.setConnectOptions(QStringLiteral("connect_timeout=10"));
    wait_ = wait;
    return connectPostgresql();
}

// Connects, the first time or again after the connection was lost, and sets the session up.
AuditStatus SqlConnection::connectPostgresql() {
    const bool lost = reopen_;
    QSqlDatabase postgresql = database();
    postgresql.close();
    if (!postgresql.open()) {
        AuditFailure failure = failureOf(postgresql.lastError());
        failure.kind = lost ? Kind::ConnectionLost : Kind::CannotOpen;
        return failure;
    }
    reopen_ = false;
    // The server's notices (a table that is there already) are not for the tool's users.
    for (const auto& [setting, value] :
         {std::pair{QStringLiteral("lock_timeout"), QStringLiteral("%1ms").arg(wait_.count())},
          std::pair{QStringLiteral("client_min_messages"), QStringLiteral("warning")}}) {
        auto set = run(QStringLiteral("SELECT set_config(?, ?, false)"), {setting, value});
        if (!set) {
            return set.failure();
        }
    }
    return AuditDone{};
}

AuditOutcome<QSqlQuery> SqlConnection::run(const QString& statement, const QVariantList& values) {
    if (reopen_) {
        if (auto connected = connectPostgresql(); !connected) {
            return connected.failure();
        }
    }
    QSqlQuery query(database());
    query.setForwardOnly(true);
    // A statement without values holds no text from outside; PostgreSQL prepares only queries
    // and changes of rows, not BEGIN or CREATE, so it runs as it is.
    if (values.isEmpty()) {
        if (!query.exec(statement)) {
            return failed(query.lastError());
        }
        return query;
    }
    if (!query.prepare(statement)) {
        return failed(query.lastError());
    }
    for (const QVariant& value : values) {
        query.addBindValue(value);
    }
    if (!query.exec()) {
        return failed(query.lastError());
    }
    return query;
}

AuditStatus SqlConnection::beginWrite() {
    auto begun = run(dialect().beginWrite);
    if (!begun) {
        return begun.failure();
    }
    inTransaction_ = true;
    return AuditDone{};
}

AuditStatus SqlConnection::commit() {
    auto committed = run(QStringLiteral("COMMIT"));
    if (!committed) {
        return committed.failure();
    }
    inTransaction_ = false;
    return AuditDone{};
}

void SqlConnection::rollback() {
    if (!inTransaction_) {
        return;
    }
    inTransaction_ = false;
    if (reopen_) {
        return; // the server has dropped the transaction with the connection
    }
    QSqlQuery query(database());
    query.exec(QStringLiteral("ROLLBACK"));
}

// Ends the transaction the statement failed in before the failed statement is let go, so that
// the driver can free it, and names the failure.
AuditFailure SqlConnection::failed(const QSqlError& error) {
    AuditFailure failure = failureOf(error);
    rollback();
    return failure;
}

AuditFailure SqlConnection::failureOf(const QSqlError& error) {
    Kind kind = Kind::Failed;
    if (location_.kind == StoreLocation::Kind::SQLite) {
        const int code = error.nativeErrorCode().toInt();
        kind = sqliteKind(code);
        // SQLITE_IOERR: a write the file system refused, for want of room or of a sound disk.
        constexpr qint64 room = 1024 * 1024;
        if ((code & 0xff) == 10 && !fileHasRoom(location_.path, room)) {
            kind = Kind::Full;
        }
    } else {
        kind = postgresqlKind(error.nativeErrorCode());
        if (error.type() == QSqlError::ConnectionError) {
            kind = Kind::ConnectionLost;
        }
    }
    if (kind == Kind::ConnectionLost) {
        reopen_ = true;
    }
    return AuditFailure{kind, location_.displayName(), causeOf(error)};
}
