/*
 * Converts between the settings record and a template's sections, both ways from one list of keys.
 * templateKeys builds that list once from the form's rows; templateDocument walks it to write each
 * value as text, and templateSettings walks it to read the values back. A violation time spans
 * three fields of the record but travels as one number of seconds. Reading also notes what the
 * template did not bring, and applyTo uses those notes to leave the record's own values in place.
 */
#include "templates/template_sections.h"

#include "settings/alarm_rules.h"
#include "settings/form_rows.h"
#include "settings/setting_table.h"

#include <QCoreApplication>
#include <algorithm>
#include <stdexcept>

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
    // Null in a violation time's key, which reaches its three fields through DelayKey.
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
    // Section and key are set for every kind, the member pointer only for a plain field or the
    // password.
    FieldKey field;
    // Filled only for Kind::Delay.
    DelayKey delay;
    bool mayBeMissing = false;
};

// The alarm rule whose violation time starts at `hour`.
const AlarmRule& ruleOfHour(FieldValue SETTINGDATA::*hour) {
    const auto rule = std::find_if(alarmRules.begin(), alarmRules.end(),
                                   [hour](const AlarmRule& each) { return each.hour == hour; });
    // A row placed on the wrong field is a mistake in the table and not in a user's file, so it is
    // thrown and not returned as a Failure.
    if (rule == alarmRules.end()) {
        throw std::logic_error("a violation time's key must stand on an alarm rule's hour");
    }
    return *rule;
}

// The key of a field, as its row places it.
TemplateKey fromRow(const FieldRow& row) {
    const TemplatePlace& place = *row.templatePlace;
    const QString section = place.section.toString();
    const QString key = place.key.toString();
    // Starts as a plain text field; the cases below change only what differs from that.
    TemplateKey made{TemplateKey::Kind::Field, {section, key, row.field, Taken::Text}, {}};
    switch (place.taken) {
    case TemplatePlace::Taken::Protected:
        made.kind = TemplateKey::Kind::Password;
        break;
    case TemplatePlace::Taken::WholeNumber:
        made.field.taken = Taken::WholeNumber;
        break;
    case TemplatePlace::Taken::Delay: {
        const AlarmRule& rule = ruleOfHour(row.field);
        // This assignment replaces the whole key, mayBeMissing included, which is why that flag is
        // set only after the switch. Taken::WholeNumber makes takeValue parse the seconds before
        // it splits them.
        made = {TemplateKey::Kind::Delay,
                {section, key, nullptr, Taken::WholeNumber},
                {key, rule.hour, rule.minute, rule.second}};
        break;
    }
    case TemplatePlace::Taken::Text:
    // templateKeys skips these rows, so none arrives from there.
    case TemplatePlace::Taken::DelayPart:
        break;
    }
    made.mayBeMissing = place.mayBeMissing;
    return made;
}

// The keys in file order. The minute and second of a violation time are held by its hour's key.
const std::vector<TemplateKey>& templateKeys() {
    // Built on the first call and shared by later ones. If ruleOfHour throws, the list stays
    // unbuilt and the next call tries again.
    static const std::vector<TemplateKey> keys = [] {
        std::vector<TemplateKey> all;
        for (const FieldRow& row : templateRows()) {
            if (row.templatePlace->taken != TemplatePlace::Taken::DelayPart) {
                all.push_back(fromRow(row));
            }
        }
        return all;
    }();
    return keys;
}

// Joins the three positions into one number: hour 0, minute 1 and second 30 are written as "90".
// One position that is not a whole number fails the save, under the name of the joined key.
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

// The text written for one key. A password that is not empty leaves here only as protect returns
// it, so a failure to protect it fails the save and does not fall back to plain text.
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

// Turns a failed parse into a message that names both value and key, for plain numbers and
// violation times alike.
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
    // The password must be handled before the test for Taken::Text: fromRow leaves its key marked
    // as text, so further down the protected form itself would be stored as the password.
    if (key.kind == TemplateKey::Kind::Password) {
        // Only pdfPassword is replaced; a protected value of another field would still be opened.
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
    // Plain whole numbers and violation times both get here, and only the kind tells them apart
    // afterwards.
    const auto number = wholeNumber(value, key.field);
    if (!number) {
        return number.failure();
    }
    if (key.kind == TemplateKey::Kind::Field) {
        values.*key.field.field = *number;
        return Status::success();
    }
    // A value of 90 sets the hour to 0, the minute to 1 and the second to 30.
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
    // Values such as "2" or "yes" fail the load and are not taken for either answer. 0 is accepted
    // and means the same as having no key.
    if (!number || (*number != 0 && *number != 1)) {
        return Failure{QCoreApplication::translate("TemplateValues",
                                                   "The value \"%1\" of key %2 is not 0 or 1")
                           .arg(*value, passwordLeftOutKey)};
    }
    return *number == 1;
}

} // namespace

void TemplateSettings::applyTo(SETTINGDATA& record) const {
    // Copied before the record is overwritten, since the fields a template does not bring are put
    // back from here.
    const SETTINGDATA kept = record;
    const FieldValue password = record.pdfPassword;
    record = values;
    for (const SettingRow& row : kSettingTable) {
        // An empty key marks a field that templates do not hold. `values` has only a default for
        // it, which must not reach the record.
        if (row.templatePlace.key.isEmpty()) {
            record.*row.field = kept.*row.field;
        }
    }
    for (FieldValue SETTINGDATA::*field : notHeld) {
        record.*field = kept.*field;
    }
    // In this case the password in `values` is empty, so without this step applying the template
    // would wipe the record's own.
    if (!carriesPassword) {
        record.pdfPassword = password;
    }
}

long long joinDelay(const DelayParts& parts) {
    return parts.hour * 3600 + parts.minute * 60 + parts.second;
}

DelayParts splitDelay(long long seconds) {
    // The % operator takes the sign of the dividend: -1 % 60 is -1, and adding 60 before the
    // second % gives 59.
    const auto remainder = [](long long value, long long divisor) {
        return ((value % divisor) + divisor) % divisor;
    };
    const long long second = remainder(seconds, 60);
    // Taking the second off first makes the division by 60 exact: 3725 leaves 125 within its hour,
    // and (125 - 5) / 60 is 2.
    return {seconds / 3600, (remainder(seconds, 3600) - second) / 60, second};
}

Outcome<IniDocument> templateDocument(const SETTINGDATA& record, SecretBox& secrets,
                                      TemplatePassword password) {
    // A copy, so that clearing the password does not touch the caller's record. With it cleared,
    // savedText writes an empty value and never calls protect.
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
    // Values gather in this local object, so a failure at a later key drops the earlier ones and
    // the caller gets no half-read template.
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
    // Checked after the loop because it needs the password already read. With passwordInstead it
    // is skipped: `values` then holds the caller's password, which says nothing about the
    // template's, and carriesPassword stays true so that applyTo stores it.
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
