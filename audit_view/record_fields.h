#pragma once

#include "audit/audit_record.h"

#include <QJsonValue>
#include <QString>

// The parts of an audit record as list, show, JSON, CSV and the window's audit trail dialog give
// them.

// The record's moment in the computer's local time then, with its offset:
// "2026-03-01T09:15:00+01:00"; the stored UTC text as it is when it cannot be read.
QString localTimeText(const QString& utcTime, const QString& utcOffset);

// The logger: its device ID, or "/dev/hidraw3 (device ID not read)" when the ID was never read.
QString loggerText(const AuditEntry& entry);

// What an "ended unknown" record leaves unknown, in place of its changes: whether anything went
// out, and whether the logger took it.
QString unknownEndingText(const AuditRecord& record);

// How a write that was done read back, where not as sent (audit_read_back's words); empty for
// any other record.
QString readBackWord(const AuditRecord& record);

// The ending's word ("done", "no-reply", "unknown"); "unknown" for a record never ended.
QString endingWord(const AuditRecord& record);

// A setting's value in one cell of show's table: a string as it is, a number, true or false,
// an object as compact JSON; "-" when the key is not there.
QString settingText(const QJsonValue& value);
