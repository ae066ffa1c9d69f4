#pragma once

#include "audit/audit_record.h"

#include <QString>

// An audit record for people: list's line, and show's page.

// "12  2026-03-01T09:15:00+01:00  ann  SIM0001  write  done"
QString recordLine(const AuditRecord& record);

// The record in full: who, when, where and what; the settings before, sent and read back side
// by side, one line per setting, "*" marking a change and "!" a read-back that differs from what
// was sent; the commands in order; the ending and its cause.
QString recordPage(const AuditRecord& record);
