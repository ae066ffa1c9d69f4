#pragma once

// Whether this build of the tool can keep its audit trail in PostgreSQL. The Windows build
// ships Qt SQL with its SQLite driver alone: no PostgreSQL client library is built for it.
bool postgresqlInThisBuild();
