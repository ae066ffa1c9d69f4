#pragma once

// Whether this build of the tool can keep its audit trail in PostgreSQL: Qt SQL's PostgreSQL
// driver is there (the system's on Linux, the one shipped beside the programs on Windows).
bool postgresqlInThisBuild();
