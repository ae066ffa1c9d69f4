#pragma once

#include "audit/audit_failure.h"
#include "audit/sql_dialect.h"
#include "audit/store_location.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantList>
#include <chrono>
#include <memory>

class QSqlError;

// One open connection to a store, for the thread that opened it, closed and removed from Qt's
// list of connections when it goes. Every statement is prepared and takes its values bound.
class SqlConnection {
  public:
    // Opens the store, making an SQLite file (and its folder) when there is none. SQLite keeps
    // a write-ahead journal with full synchronous commits and waits up to `wait` for another
    // process's lock; PostgreSQL waits as long for a row lock.
    static AuditOutcome<std::unique_ptr<SqlConnection>> open(const StoreLocation& location,
                                                             std::chrono::milliseconds wait);
    ~SqlConnection();
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;

    const StoreLocation& location() const { return location_; }
    const SqlDialect& dialect() const { return dialectOf(location_.kind); }

    // Runs one statement with its values bound; the query, positioned before its first row.
    AuditOutcome<QSqlQuery> run(const QString& statement, const QVariantList& values = {});
    // Starts a transaction holding the write lock, and ends one.
    AuditStatus beginWrite();
    AuditStatus commit();
    void rollback();

    // A refusal of the database as a typed failure naming the store.
    AuditFailure failureOf(const QSqlError& error);

  private:
    SqlConnection(StoreLocation location, QString name);
    QSqlDatabase database() const;
    AuditStatus prepareSqlite(std::chrono::milliseconds wait);
    AuditStatus preparePostgresql(std::chrono::milliseconds wait);
    AuditStatus connectPostgresql();

    StoreLocation location_;
    QString name_;
    AuditFailure failed(const QSqlError& error);

    std::chrono::milliseconds wait_{0};
    // After a lost connection the next statement opens it again first.
    bool reopen_ = false;
    // Inside a transaction begun by beginWrite: a failed statement ends it at once.
    bool inTransaction_ = false;
};
