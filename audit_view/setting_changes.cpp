#include "audit_view/setting_changes.h"

#include "audit/command_masking.h"

#include <QJsonObject>
#include <QStringList>
#include <algorithm>

namespace {

// The logger's clock runs on between the write and the read-back: the write itself judged the
// clock read back against this computer's, and its ending says so when that failed.
bool isTheClock(const QString& key) {
    return key == QLatin1String("deviceTime");
}

QStringList settingKeys(const AuditRecord& record) {
    QStringList keys = record.entry.settingsBefore.keys() + record.entry.settingsSent.keys();
    if (record.closing) {
        keys += record.closing->end.settingsReadBack.keys();
        if (!record.closing->end.clockSent.isEmpty()) {
            keys += QStringLiteral("deviceTime");
        }
    }
    keys.removeDuplicates();
    std::sort(keys.begin(), keys.end());
    return keys;
}

void judge(SettingChange& setting, bool readBackKnown) {
    const QJsonValue marker(auditPasswordMarker());
    setting.masked = setting.before == marker || setting.readBack == marker;
    if (setting.masked) {
        setting.changed = setting.sent == QJsonValue(QStringLiteral("changed"));
        return;
    }
    const bool sent = !setting.sent.isUndefined();
    setting.changed = sent && setting.sent != setting.before;
    setting.readBackDiffers =
        readBackKnown && sent && !isTheClock(setting.key) && setting.readBack != setting.sent;
}

} // namespace

std::vector<SettingChange> settingChanges(const AuditRecord& record) {
    const QJsonObject& before = record.entry.settingsBefore;
    const QJsonObject& sent = record.entry.settingsSent;
    const bool readBackKnown = record.closing && !record.closing->end.settingsReadBack.isEmpty();
    const QJsonObject readBack =
        readBackKnown ? record.closing->end.settingsReadBack : QJsonObject();
    std::vector<SettingChange> changes;
    for (const QString& key : settingKeys(record)) {
        SettingChange setting{key, before.value(key), sent.value(key), readBack.value(key)};
        if (isTheClock(key) && record.closing && !record.closing->end.clockSent.isEmpty()) {
            setting.sent = record.closing->end.clockSent;
        }
        judge(setting, readBackKnown);
        changes.push_back(setting);
    }
    return changes;
}
