#pragma once

#include "audit/audit_trail.h"
#include "audit/sql_connection.h"
#include "audit/station_identity.h"
#include "seams/clock.h"

#include <QTemporaryDir>
#include <QVariantList>
#include <memory>
#include <string>

// The two kinds of store every audit case runs against.
enum class StoreKind { SQLite, PostgreSQL };

std::string storeName(StoreKind kind);
inline void PrintTo(StoreKind kind, std::ostream* out) {
    *out << storeName(kind);
}

// The PostgreSQL server that the suite's fixture started, at its maintenance database: on its
// Unix socket, or (the Windows build under wine) on its TCP port.
StoreLocation suiteServer();
// The password the suite's server takes for its role: empty where it takes any (its Unix socket,
// on Linux), else the one in the password file that PGPASSFILE names (its TCP port, on Windows).
QString suiteServerPassword();

// A clock standing still at a chosen moment, an hour east of UTC.
class StillClock final : public Clock {
  public:
    QDateTime nowUtc() const override { return now_; }
    QDateTime nowLocal() const override { return now_.toOffsetFromUtc(3600); }
    void sleep(std::chrono::milliseconds duration) override {
        now_ = now_.addMSecs(duration.count());
    }

  private:
    QDateTime now_ = QDateTime(QDate(2026, 3, 1), QTime(8, 15), Qt::UTC);
};

// A station of its own for a test: this process, under an account and computer named by the
// test, so that two stations can share one process.
StationIdentity testStation(const QString& account = QStringLiteral("ann"));

// A fresh, empty store of one kind, with a folder of its own for station keys and files; gone
// at the end of the test (the PostgreSQL database dropped).
class TestStore {
  public:
    explicit TestStore(StoreKind kind);
    ~TestStore();
    TestStore(const TestStore&) = delete;
    TestStore& operator=(const TestStore&) = delete;

    StoreKind kind() const { return kind_; }
    const StoreLocation& location() const { return location_; }
    QString folder() const { return folder_.path(); }
    QString keyFolder(const QString& station = QStringLiteral("ann")) const;

    // Opens the audit trail of `station` here; fails the test when it cannot.
    std::unique_ptr<AuditTrail> open(const StationIdentity& station, Clock& clock,
                                     std::chrono::milliseconds wait = std::chrono::seconds(5));

    // Runs a statement on a connection of the test's own, as someone with access to the
    // database would; fails the test when it is refused.
    QSqlQuery sql(const QString& statement, const QVariantList& values = {});
    // The first column of the first row.
    QVariant sqlValue(const QString& statement, const QVariantList& values = {});

  private:
    StoreKind kind_;
    QTemporaryDir folder_;
    StoreLocation location_;
    std::unique_ptr<SqlConnection> connection_;
};

// Readable texts in the failures of the audit tests.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
