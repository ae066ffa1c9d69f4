#pragma once

#include "audit/audit_record.h"

#include <QByteArray>
#include <vector>

// The records as one CSV file (RFC 4180, UTF-8, CRLF line ends): a header, then one row per
// record. Text that a spreadsheet would take for a formula gets a leading apostrophe, as in
// the run log; the settings are compact JSON objects, the commands one per line of their cell.
// No control character from outside stands raw in a cell: text has them written out as the run
// log has ("\e" for ESC, "\xNN" for the others, seams/printable_text.h, backslashes kept), the
// settings have them escaped as JSON escapes them (seams/printable_json.h).
QByteArray auditCsv(const std::vector<AuditRecord>& records, bool byteOrderMark);
