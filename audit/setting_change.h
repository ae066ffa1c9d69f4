#pragma once

#include "audit/audit_record.h"

#include <QString>
#include <optional>

// A setting asked about in the trail: "highTemperature", or "highTemperature=8" for the records
// that set it to that value.
struct SettingChange {
    QString key;
    std::optional<QString> value;

    // "KEY" or "KEY=VALUE"; nothing when the key is empty.
    static std::optional<SettingChange> parse(const QString& text);
};

// Whether the settings sent change `key` from the ones read before: a value other than the one
// read (or none read), and a masked PDF password recorded as "changed".
bool changesKey(const AuditEntry& entry, const QString& key);

// Whether `record` sent `change.key` with a value other than the one read before it (or with no
// value read before), and, where a value is asked for, sent it with that value: a number as
// the number it is ("8" is 8.0), true or false, a text in any letter case, a time zone by its
// text ("UTC+1:00").
bool changesSetting(const AuditRecord& record, const SettingChange& change);
