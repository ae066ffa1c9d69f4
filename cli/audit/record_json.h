#pragma once

#include "audit/audit_record.h"

#include <QJsonObject>

// An audit record in kelvane-cli's JSON (docs/json.md): what `audit list` gives for each record,
// and the whole record that `audit show` gives.
QJsonObject recordSummaryJson(const AuditRecord& record);
QJsonObject recordJson(const AuditRecord& record);
