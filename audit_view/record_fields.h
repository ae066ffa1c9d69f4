#pragma once

#include "audit/audit_record.h"

#include <QJsonValue>
#include <QString>

// The parts of an audit record as list, show, JSON, CSV and the window's audit trail dialog give
// them.

// The record's moment in the computer's local time then, with its offset:
// "2026-03-01T09:15:00+01:00"; the stored UTC text as it is when it cannot be read.
QString localTimeText(const QString& utcTime, const QString& utcOffset);

// The logger: its device ID, or "node /dev/hidraw3" when the ID was never read.
QString loggerText(const AuditEntry& entry);

// The ending's word ("done", "no-reply", "unknown"); "unknown" for a record never ended.
QString endingWord(const AuditRecord& record);

// A setting's value in one cell of show's table: a string as it is, a number, true or false,
// an object as compact JSON; "-" when the key is not there.
QString settingText(const QJsonValue& value);
