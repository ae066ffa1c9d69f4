#include "templates/template_sections.h"

#include "settings/alarm_rules.h"
#include "settings/setting_table.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

const QString settingSection = template_section::setting.toString();
const QString pdfSection = template_section::pdf.toString();
const QString paraSection = template_section::para.toString();
// The key that marks a template saved without its PDF password.
const QString passwordLeftOutKey = QStringLiteral("pdfPasswordLeftOut");

// How a key's value is taken back into the record.
enum class Taken { WholeNumber, Text };

// A key that stands for one field of the record.
struct FieldKey {
    QString section;
    QString key;
    FieldValue SETTINGDATA::*field;
    Taken taken;
};

// A key that stands for the hour, minute and second of an alarm rule.
struct DelayKey {
    QString key;
    FieldValue SETTINGDATA::*hour;
    FieldValue SETTINGDATA::*minute;
    FieldValue SETTINGDATA::*second;
};

// One line of a template, in file order: a plain field, the password or a violation time.
struct TemplateKey {
    enum class Kind { Field, Password, Delay } kind;
    FieldKey field;
    DelayKey delay;
    bool mayBeMissing = false;
};

constexpr auto whole = Taken::WholeNumber;
constexpr auto text = Taken::Text;

TemplateKey plain(const QString& section, const QString& key, FieldValue SETTINGDATA::*field,
                  Taken taken) {
    return {TemplateKey::Kind::Field, {section, key, field, taken}, {}};
}

// The key of a logger setting, as its row in the settings table places it.
TemplateKey fromRow(const SettingRow& row) {
    const TemplatePlace& place = row.templatePlace;
    const QString section = place.section.toString();
    const QString key = place.key.toString();
    TemplateKey made = plain(section, key, row.field, text);
    switch (place.taken) {
    case TemplatePlace::Taken::Protected:
        made.kind = TemplateKey::Kind::Password;
        break;
    case TemplatePlace::Taken::WholeNumber:
        made.field.taken = whole;
        break;
    case TemplatePlace::Taken::Text:
        break;
    }
    made.mayBeMissing = place.mayBeMissing;
    return made;
}
TemplateKey fromRow(LoggerSetting setting) {
    return fromRow(settingRow(setting));
}

// The settings table's row of `field`, or null for a field that is no logger setting.
const SettingRow* rowOfField(FieldValue SETTINGDATA::*field) {
    for (const SettingRow& row : kSettingTable) {
        if (row.field == field) {
            return &row;
        }
    }
    return nullptr;
}

// A field's key: as its row places it when the field is a logger setting.
TemplateKey fieldKey(const QString& section, const QString& key, FieldValue SETTINGDATA::*field,
                     Taken taken) {
    const SettingRow* row = rowOfField(field);
    return row ? fromRow(*row) : plain(section, key, field, taken);
}

// An alarm rule's keys in file order: flag, temperature, humidity (H1 and L1), violation type
// and violation time.
void addRuleKeys(std::vector<TemplateKey>& keys, const AlarmRule& rule) {
    keys.push_back(plain(paraSection, rule.fieldName("enable"), rule.enable, whole));
    keys.push_back(fieldKey(paraSection, rule.fieldName("temp"), rule.temp, text));
    if (rule.hasHumidity()) {
        keys.push_back(fieldKey(paraSection, rule.fieldName("humi"), rule.humi, text));
    }
    keys.push_back(plain(paraSection, rule.fieldName("type"), rule.type, text));
    const QString delayKey = rule.fieldName("delay");
    keys.push_back({TemplateKey::Kind::Delay,
                    {paraSection, delayKey, nullptr, whole},
                    {delayKey, rule.hour, rule.minute, rule.second}});
}

// Whether `keys` hold a key for `field`.
bool holdsField(const std::vector<TemplateKey>& keys, FieldValue SETTINGDATA::*field) {
    return std::any_of(keys.begin(), keys.end(),
                       [field](const TemplateKey& key) { return key.field.field == field; });
}

// The keys in file order: those of the settings and the PDF texts, the alarm rules, then the
// keys of any other logger setting that templates hold, each at the end of its section.
const std::vector<TemplateKey>& templateKeys() {
    using S = SETTINGDATA;
    static const std::vector<TemplateKey> keys = [] {
        std::vector<TemplateKey> all = {
            fromRow(LoggerSetting::TemperatureUnit),
            fromRow(LoggerSetting::StartMode),
            fromRow(LoggerSetting::RecordInterval),
            fromRow(LoggerSetting::StartDelay),
            fromRow(LoggerSetting::Clock),
            plain(pdfSection, "pdfCompanyName", &S::pdfCompanyName, text),
            plain(pdfSection, "pdfurl", &S::pdfurl, text),
            plain(pdfSection, "pdfTitle", &S::pdfTitle, text),
            plain(pdfSection, "pdfTitleColor", &S::pdfTitleColor, text),
            plain(pdfSection, "pdfshipmentID", &S::pdfshipmentID, text),
            plain(pdfSection, "pdfLanguage", &S::pdfLanguage, text),
            plain(pdfSection, "pdfTimeformat", &S::pdfTimeformat, text),
            fromRow(LoggerSetting::PdfPassword),
        };
        for (const AlarmRule& rule : alarmRules) {
            addRuleKeys(all, rule);
        }
        for (const SettingRow& row : kSettingTable) {
            if (!row.templatePlace.key.isEmpty() && !holdsField(all, row.field)) {
                all.push_back(fromRow(row));
            }
        }
        return all;
    }();
    return keys;
}

Outcome<QString> delayText(const SETTINGDATA& record, const DelayKey& delay) {
    const auto hour = (record.*delay.hour).toWholeNumber();
    const auto minute = (record.*delay.minute).toWholeNumber();
    const auto second = (record.*delay.second).toWholeNumber();
    if (!hour || !minute || !second) {
        return Failure{QCoreApplication::translate("TemplateValues",
                                                   "The violation time of %1 is not a whole number")
                           .arg(delay.key)};
    }
    return QString::number(joinDelay({*hour, *minute, *second}));
}

Outcome<QString> savedText(const SETTINGDATA& record, const TemplateKey& key, SecretBox& secrets) {
    switch (key.kind) {
    case TemplateKey::Kind::Password:
        // No password has nothing to protect; left empty, the template opens on any desk.
        if ((record.*key.field.field).toText().isEmpty()) {
            return QString();
        }
        return secrets.protect((record.*key.field.field).toText());
    case TemplateKey::Kind::Delay:
        return delayText(record, key.delay);
    case TemplateKey::Kind::Field:
        break;
    }
    return (record.*key.field.field).toText();
}

Outcome<long long> wholeNumber(const QString& value, const FieldKey& key) {
    const auto number = parseWholeNumber(value);
    if (!number) {
        return Failure{QCoreApplication::translate(
                           "TemplateValues", "The value \"%1\" of key %2 is not a whole number")
                           .arg(value, key.key)};
    }
    return *number;
}

Status takeValue(const QString& value, const TemplateKey& key, SETTINGDATA& values,
                 SecretBox& secrets, const std::optional<QString>& passwordInstead) {
    if (key.kind == TemplateKey::Kind::Password) {
        if (passwordInstead && key.field.field == &SETTINGDATA::pdfPassword) {
            values.pdfPassword = *passwordInstead;
            return Status::success();
        }
        auto secret = secrets.unprotect(value);
        if (!secret) {
            return secret.failure();
        }
        values.*key.field.field = *secret;
        return Status::success();
    }
    if (key.field.taken == Taken::Text) {
        values.*key.field.field = value;
        return Status::success();
    }
    const auto number = wholeNumber(value, key.field);
    if (!number) {
        return number.failure();
    }
    if (key.kind == TemplateKey::Kind::Field) {
        values.*key.field.field = *number;
        return Status::success();
    }
    const DelayParts parts = splitDelay(*number);
    values.*key.delay.hour = parts.hour;
    values.*key.delay.minute = parts.minute;
    values.*key.delay.second = parts.second;
    return Status::success();
}

// Whether the template marks its password as left out; a template without the key does not.
Outcome<bool> passwordLeftOut(const IniDocument& document) {
    if (!document.entry(pdfSection, passwordLeftOutKey)) {
        return false;
    }
    const auto value = document.value(pdfSection, passwordLeftOutKey);
    if (!value) {
        return value.failure();
    }
    const auto number = parseWholeNumber(*value);
    if (!number || (*number != 0 && *number != 1)) {
        return Failure{QCoreApplication::translate("TemplateValues",
                                                   "The value \"%1\" of key %2 is not 0 or 1")
                           .arg(*value, passwordLeftOutKey)};
    }
    return *number == 1;
}

} // namespace

void TemplateSettings::applyTo(SETTINGDATA& record) const {
    const SETTINGDATA kept = record;
    const FieldValue password = record.pdfPassword;
    record = values;
    for (const SettingRow& row : kSettingTable) {
        if (row.templatePlace.key.isEmpty()) {
            record.*row.field = kept.*row.field;
        }
    }
    for (FieldValue SETTINGDATA::*field : notHeld) {
        record.*field = kept.*field;
    }
    if (!carriesPassword) {
        record.pdfPassword = password;
    }
}

long long joinDelay(const DelayParts& parts) {
    return parts.hour * 3600 + parts.minute * 60 + parts.second;
}

DelayParts splitDelay(long long seconds) {
    const auto remainder = [](long long value, long long divisor) {
        return ((value % divisor) + divisor) % divisor;
    };
    const long long second = remainder(seconds, 60);
    return {seconds / 3600, (remainder(seconds, 3600) - second) / 60, second};
}

Outcome<IniDocument> templateDocument(const SETTINGDATA& record, SecretBox& secrets,
                                      TemplatePassword password) {
    SETTINGDATA saved = record;
    if (password == TemplatePassword::LeftOut) {
        saved.pdfPassword = QString();
    }
    IniDocument document;
    for (const QString& section : {settingSection, pdfSection, paraSection}) {
        document.addSection(section);
    }
    for (const TemplateKey& key : templateKeys()) {
        auto text = savedText(saved, key, secrets);
        if (!text) {
            return text.failure();
        }
        document.setValue(key.field.section, key.field.key, *text);
        // Right after the password, the last key of its section.
        if (key.field.field == &SETTINGDATA::pdfPassword && password == TemplatePassword::LeftOut) {
            document.setValue(pdfSection, passwordLeftOutKey, QStringLiteral("1"));
        }
    }
    return document;
}

Outcome<TemplateSettings> templateSettings(const IniDocument& document, SecretBox& secrets,
                                           const std::optional<QString>& passwordInstead) {
    TemplateSettings settings;
    for (const TemplateKey& key : templateKeys()) {
        if (key.mayBeMissing && !document.entry(key.field.section, key.field.key)) {
            settings.notHeld.push_back(key.field.field);
            continue;
        }
        auto value = document.value(key.field.section, key.field.key);
        if (!value) {
            return value.failure();
        }
        if (auto status = takeValue(*value, key, settings.values, secrets, passwordInstead);
            !status) {
            return status.failure();
        }
    }
    const Outcome<bool> leftOut = passwordLeftOut(document);
    if (!leftOut) {
        return leftOut.failure();
    }
    if (*leftOut && !passwordInstead) {
        if (!settings.values.pdfPassword.toText().isEmpty()) {
            return Failure{QCoreApplication::translate(
                "TemplateValues",
                "The template says its PDF password was left out, yet holds one")};
        }
        settings.carriesPassword = false;
    }
    return settings;
}
