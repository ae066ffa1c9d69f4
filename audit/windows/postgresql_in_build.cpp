#include "audit/postgresql_in_build.h"

// The Windows build's Qt has the SQLite driver and no other: there is no libpq for Windows here.
bool postgresqlInThisBuild() {
    return false;
}
