#include "audit/postgresql_in_build.h"

#include <QSqlDatabase>

// The Windows build ships Qt SQL's PostgreSQL driver (sqldrivers\qsqlpsql.dll, with libpq.dll
// beside the programs): PostgreSQL is there where Qt finds that driver.
bool postgresqlInThisBuild() {
    return QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"));
}
