#pragma once

#include "audit/audit_record.h"

#include <QString>
#include <optional>

// A setting asked about in the trail: "highTemperature", or "highTemperature=8" for the records
// that set it to that value.
struct SettingAsked {
    QString key;
    std::optional<QString> value;

    // "KEY" or "KEY=VALUE"; nothing when the key is empty.
    static std::optional<SettingAsked> parse(const QString& text);
};

// Whether `record` ended done (every command sent and acknowledged) and changed the setting
// asked about (as settingChanges judges it: sent other
// than read before, the PDF password recorded as "changed"), and, where a value is asked for,
// sent it with that value: a number as the number it is ("8" is 8.0), true or false, a text in
// any letter case, a time zone by its text ("UTC+1:00").
bool changesSetting(const AuditRecord& record, const SettingAsked& asked);
