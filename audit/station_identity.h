#pragma once

#include "audit/audit_record.h"

// This process, as the computer knows it now.
ProcessIdentity thisProcess();

// The account, computer and process running this tool of version `toolVersion`.
StationIdentity thisStation(const QString& toolVersion);

// Whether `process` still runs: the computer has not restarted since, and its id belongs to the
// process that started at that moment, not to a later one that reuses the id.
bool isRunning(const ProcessIdentity& process);
