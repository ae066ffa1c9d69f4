/*
 * Gives audit tests a throwaway store and raw SQL access to it. A SQLite store is a file in the
 * test's temporary folder; a PostgreSQL store is a new database on the suite's server, created by
 * the constructor and dropped by the destructor. Audit trails and the test's own SQL connection
 * both open the same location. Problems here are reported as test failures while an empty value
 * goes back to the caller, so callers must cope with one.
 */
#include "test_stores.h"

#include "audit/postgresql_in_build.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSqlError>
#include <gtest/gtest.h>

std::string storeName(StoreKind kind) {
    return kind == StoreKind::SQLite ? "SQLite" : "PostgreSQL";
}

StoreLocation suiteServer() {
    QFile state(QStringLiteral(KELVANE_POSTGRESQL_STATE));
    if (!state.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "the suite's PostgreSQL server is not running (no "
                      << KELVANE_POSTGRESQL_STATE << ")";
        return {};
    }
    // The server's folder, then its URL: a Unix socket's, or on Windows a TCP port's, whose
    // password the tests' environment names a password file for (PGPASSFILE).
    state.readLine();
    const QString url = QString::fromUtf8(state.readLine()).trimmed();
    const auto location = StoreLocation::parse(url);
    if (!location) {
        ADD_FAILURE() << "no server URL in " << KELVANE_POSTGRESQL_STATE;
        return {};
    }
    return *location;
}

// The password is the fifth field to the end of the line, so one with colons in it survives:
// "h:1:d:u:a:b" gives "a:b".
QString suiteServerPassword() {
    const QString passwordFile = qEnvironmentVariable("PGPASSFILE");
    if (passwordFile.isEmpty()) {
        return {};
    }
    QFile file(passwordFile);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no password file " << passwordFile.toStdString();
        return {};
    }
    // host:port:database:user:password
    return QString::fromUtf8(file.readLine()).trimmed().section(u':', 4);
}

StationIdentity testStation(const QString& account) {
    StationIdentity station = thisStation(QStringLiteral("1.0"));
    station.account = account;
    station.displayName = account.toUpper();
    station.computer = QStringLiteral("bench-1");
    return station;
}

namespace {

// A case of a PostgreSQL store is skipped where this build has none (the Windows build).
void skipWithoutPostgresql() {
    // The macro returns from the function it stands in, which a constructor cannot do with it,
    // hence this helper. It ends only the helper: the caller must still return by itself.
    GTEST_SKIP() << "PostgreSQL is not available in this build";
}

// Runs an administrative statement on the suite's server, outside any transaction.
void administer(const QString& statement) {
    auto server = SqlConnection::open(suiteServer(), std::chrono::seconds(10));
    ASSERT_TRUE(server) << server.failure().message().toStdString();
    auto done = (*server)->run(statement);
    ASSERT_TRUE(done) << done.failure().message().toStdString();
}

} // namespace

TestStore::TestStore(StoreKind kind) : kind_(kind) {
    if (kind == StoreKind::SQLite) {
        location_ = StoreLocation::sqliteFile(folder_.filePath(QStringLiteral("audit.sqlite")));
        return;
    }
    if (!postgresqlInThisBuild()) {
        skipWithoutPostgresql();
        return;
    }
    location_ = suiteServer();
    // Padded to 16 digits, so 255 gives audit_00000000000000ff. The name is all lower case, so
    // PostgreSQL's folding of unquoted identifiers leaves it as it is.
    location_.database = QStringLiteral("audit_%1")
                             .arg(QRandomGenerator::system()->generate64(), 16, 16, QChar(u'0'));
    // A database name is an identifier, which no statement takes as a bound value; this one is
    // made of hexadecimal digits above.
    administer(QStringLiteral("CREATE DATABASE ") + location_.database);
}

TestStore::~TestStore() {
    // The test's own connection closes before its database is dropped or its folder removed. The
    // drop runs from the server's maintenance database, since PostgreSQL refuses to drop the
    // database a session is connected to; FORCE ends other sessions still in it.
    connection_.reset();
    if (kind_ == StoreKind::PostgreSQL && postgresqlInThisBuild()) {
        administer(
            QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(location_.database));
    }
}

QString TestStore::keyFolder(const QString& station) const {
    return folder_.filePath(QStringLiteral("keys-") + station);
}

std::unique_ptr<AuditTrail> TestStore::open(const StationIdentity& station, Clock& clock,
                                            std::chrono::milliseconds wait) {
    auto trail = AuditTrail::open(location_, station, clock,
                                  AuditTrail::Options{keyFolder(station.account), wait});
    if (!trail) {
        ADD_FAILURE() << trail.failure().message().toStdString();
        return nullptr;
    }
    return std::move(*trail);
}

QSqlQuery TestStore::sql(const QString& statement, const QVariantList& values) {
    // Opened on first use and then kept, so later statements share one session.
    if (!connection_) {
        auto opened = SqlConnection::open(location_, std::chrono::seconds(5));
        if (!opened) {
            ADD_FAILURE() << opened.failure().message().toStdString();
            return QSqlQuery();
        }
        connection_ = std::move(*opened);
    }
    auto query = connection_->run(statement, values);
    if (!query) {
        ADD_FAILURE() << statement.toStdString() << ": " << query.failure().message().toStdString();
        return QSqlQuery();
    }
    return std::move(*query);
}

QVariant TestStore::sqlValue(const QString& statement, const QVariantList& values) {
    QSqlQuery query = sql(statement, values);
    // No row, or a failed statement, gives an invalid QVariant.
    return query.next() ? query.value(0) : QVariant();
}
