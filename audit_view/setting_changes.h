#pragma once

#include "audit/audit_record.h"

#include <QJsonValue>
#include <QString>
#include <vector>

// One setting of a record: as read before the change, as sent and as read back after it, and
// what differs. A value that is not there is undefined; so is every read-back value of a record
// that holds none.
struct SettingChange {
    QString key;
    QJsonValue before;
    QJsonValue sent;
    QJsonValue readBack;
    // Sent other than it was read before. The PDF password is recorded as its marker before and
    // after and as "changed" or "unchanged" where it was sent: only that word tells.
    bool changed = false;
    // Read back other than it was sent; never for the password, whose values are markers, nor for
    // the logger's clock, which runs on after it is set.
    bool readBackDiffers = false;
    // The PDF password: shown as changed or not, never as a value.
    bool masked = false;
};

// Every setting the record names before, sent or read back, sorted by key.
std::vector<SettingChange> settingChanges(const AuditRecord& record);
