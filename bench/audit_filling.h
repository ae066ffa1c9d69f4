#pragma once

#include "audit/audit_record.h"
#include "audit/sql_connection.h"
#include "audit/station_key.h"

// Records of the size the front ends make, for the benchmarks of the audit trail.

// A write to the logger QV0000 + number % 10000, with the keys `read --json` prints.
AuditEntry benchEntry(int number);
// Its ending, every setting read back as `readBack`.
AuditEnd benchEnd(const QJsonObject& readBack);
// The moment of the chain's record `index`: five minutes after the one before, from the
// start of 2026.
QString benchTime(qint64 index);

// Appends records to the chain of `key` until it holds `wanted`, in one transaction per
// thousand, as fast as the store takes them, signed and chained as the trail makes them (the
// chain must have been made, by a first record of the trail). False when the store refused.
bool fillTo(SqlConnection& connection, const StationKey& key, const StationIdentity& station,
            qint64 wanted);
