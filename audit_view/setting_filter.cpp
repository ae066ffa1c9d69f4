#include "audit_view/setting_filter.h"

#include "audit_view/setting_changes.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

namespace {

// Whether a stored value is the one typed: numbers as numbers, so that a value read back as
// 8.0 is the 8 an inspector asks for.
bool holdsTyped(const QJsonValue& stored, const QString& typed) {
    const QString text = typed.trimmed();
    switch (stored.type()) {
    case QJsonValue::Double: {
        bool isNumber = false;
        const double number = text.toDouble(&isNumber);
        return isNumber && std::abs(number - stored.toDouble()) < 1e-9;
    }
    case QJsonValue::Bool:
        return text.compare(stored.toBool() ? u"true" : u"false", Qt::CaseInsensitive) == 0;
    case QJsonValue::String:
        return text.compare(stored.toString(), Qt::CaseInsensitive) == 0;
    case QJsonValue::Object: {
        // A time zone: {"offsetMinutes": 60, "text": "UTC+1:00"}.
        const QJsonObject object = stored.toObject();
        return text.compare(object.value(u"text").toString(), Qt::CaseInsensitive) == 0 ||
               text == QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
    }
    default:
        return false;
    }
}

} // namespace

std::optional<SettingAsked> SettingAsked::parse(const QString& text) {
    const qsizetype equals = text.indexOf(u'=');
    SettingAsked change;
    change.key = (equals < 0 ? text : text.left(equals)).trimmed();
    if (change.key.isEmpty()) {
        return std::nullopt;
    }
    if (equals >= 0) {
        change.value = text.mid(equals + 1);
    }
    return change;
}

bool changesSetting(const AuditRecord& record, const SettingAsked& asked) {
    // Only a change the logger acknowledged: a record refused, stopped, never ended or ended
    // unknown sent the setting (if at all) without the logger's word that it took it.
    if (!record.endedDone()) {
        return false;
    }
    const std::vector<SettingChange> settings = settingChanges(record);
    const auto setting = std::find_if(settings.begin(), settings.end(),
                                      [&](const SettingChange& s) { return s.key == asked.key; });
    return setting != settings.end() && setting->changed &&
           (!asked.value || holdsTyped(setting->sent, *asked.value));
}
