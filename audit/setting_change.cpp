/*
 * Decides whether an audit record changed the setting someone asks about. parse splits the
 * question into a key and an optional value; changesSetting then has changesKey compare what was
 * sent with what was read before, and holdsTyped match the sent value by its JSON type.
 */
#include "audit/setting_change.h"

#include "audit/command_masking.h"

#include <QJsonDocument>
#include <QJsonObject>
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
        // Text that is no number converts to 0, so without isNumber "abc" would match a stored 0.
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

std::optional<SettingChange> SettingChange::parse(const QString& text) {
    // The first equals sign splits, so "a=b=c" gives key "a" and value "b=c".
    const qsizetype equals = text.indexOf(u'=');
    SettingChange change;
    change.key = (equals < 0 ? text : text.left(equals)).trimmed();
    if (change.key.isEmpty()) {
        return std::nullopt;
    }
    if (equals >= 0) {
        // "KEY=" asks for an empty value, which differs from asking for none.
        change.value = text.mid(equals + 1);
    }
    return change;
}

bool changesKey(const AuditEntry& entry, const QString& key) {
    const QJsonValue sent = entry.settingsSent.value(key);
    const QJsonValue before = entry.settingsBefore.value(key);
    if (before == QJsonValue(auditPasswordMarker())) {
        return sent == QJsonValue(QStringLiteral("changed"));
    }
    return !sent.isUndefined() && sent != before;
}

bool changesSetting(const AuditRecord& record, const SettingChange& change) {
    // With 8 before and 8 sent, "KEY=8" does not match: nothing changed.
    return changesKey(record.entry, change.key) &&
           (!change.value ||
            holdsTyped(record.entry.settingsSent.value(change.key), *change.value));
}
