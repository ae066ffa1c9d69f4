#include "audit/postgresql_in_build.h"

// Qt SQL's PostgreSQL driver comes with the system's Qt (libqt6sql6-psql on Debian).
bool postgresqlInThisBuild() {
    return true;
}
