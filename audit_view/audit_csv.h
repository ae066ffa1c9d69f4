#pragma once

#include "audit/audit_record.h"

#include <QByteArray>
#include <vector>

// The records as one CSV file (RFC 4180, UTF-8, CRLF line ends): a header, then one row per
// record. Text that a spreadsheet would take for a formula gets a leading apostrophe, as in
// the run log; the settings are compact JSON objects, the commands one per line of their cell.
QByteArray auditCsv(const std::vector<AuditRecord>& records, bool byteOrderMark);
