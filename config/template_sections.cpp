/*
 * Translates between the settings record and the sections and keys of a template document. One
 * table, templateKeys(), drives both directions: templateDocument() walks it to write values
 * through savedText(), and templateSettings() walks it to read them back through takeValue(). Most
 * entries map one key to one field; the password passes through the SecretBox, and a violation
 * time packs three fields into one number of seconds. A change to the table therefore changes what
 * is written and what is expected on reading.
 */
#include "config/template_sections.h"

namespace {

const QString settingSection = QStringLiteral("Setting");
const QString pdfSection = QStringLiteral("PDF");
const QString paraSection = QStringLiteral("PARA");

// How a key's value is taken back into the record.
enum class Taken { WholeNumber, Text };

// A key that stands for one field of the record.
struct FieldKey {
    // Points to one of the section constants above, which live as long as the table.
    const QString* section;
    const char* key;
    FieldValue SETTINGDATA::*field;
    Taken taken;
};

// A key that stands for the hour, minute and second of an alarm rule.
struct DelayKey {
    const char* key;
    FieldValue SETTINGDATA::*hour;
    FieldValue SETTINGDATA::*minute;
    FieldValue SETTINGDATA::*second;
};

// One line of a template, in file order: a plain field, the password or a violation time.
struct TemplateKey {
    // Tells which part applies. The section and key in `field` are filled in for every kind,
    // because both walks over the table use them; `delay` counts only for Kind::Delay.
    enum class Kind { Field, Password, Delay } kind;
    FieldKey field;
    DelayKey delay;
};

constexpr auto whole = Taken::WholeNumber;
constexpr auto text = Taken::Text;

// Keeps the address of `section`, so a temporary must not be passed.
TemplateKey plain(const QString& section, const char* key, FieldValue SETTINGDATA::*field,
                  Taken taken) {
    return {TemplateKey::Kind::Field, {&section, key, field, taken}, {}};
}

// The kind sends this entry through the SecretBox in both directions, before `taken` is looked at.
TemplateKey password() {
    return {TemplateKey::Kind::Password,
            {&pdfSection, "pdfPassword", &SETTINGDATA::pdfPassword, text},
            {}};
}

// The field pointer is null, since three fields stand behind the key; code must test for
// Kind::Delay before it follows that pointer. The key is held twice: once for the document, once
// for the error message of delayText().
TemplateKey delay(const char* key, FieldValue SETTINGDATA::*hour, FieldValue SETTINGDATA::*minute,
                  FieldValue SETTINGDATA::*second) {
    return {
        TemplateKey::Kind::Delay, {&paraSection, key, nullptr, whole}, {key, hour, minute, second}};
}

const std::vector<TemplateKey>& templateKeys() {
    using S = SETTINGDATA;
    // Built on the first call and shared afterwards. The order of the entries is the order in
    // which values are written, and on reading it decides which bad key is reported first. Entries
    // marked `text` are taken over unparsed, even where the form needs a number, so "abc" for
    // timezone passes here and is left to checkFormCanShow().
    static const std::vector<TemplateKey> keys = {
        plain(settingSection, "tempstyle", &S::tempStyle, whole),
        plain(settingSection, "startmode", &S::startMode, whole),
        plain(settingSection, "recordInterval", &S::recordInterval, text),
        plain(settingSection, "startDelay", &S::startDelay, text),
        plain(settingSection, "timezone", &S::timezone, text),
        plain(pdfSection, "pdfCompanyName", &S::pdfCompanyName, text),
        plain(pdfSection, "pdfurl", &S::pdfurl, text),
        plain(pdfSection, "pdfTitle", &S::pdfTitle, text),
        plain(pdfSection, "pdfTitleColor", &S::pdfTitleColor, text),
        plain(pdfSection, "pdfshipmentID", &S::pdfshipmentID, text),
        plain(pdfSection, "pdfLanguage", &S::pdfLanguage, text),
        plain(pdfSection, "pdfTimeformat", &S::pdfTimeformat, text),
        password(),
        plain(paraSection, "h2enable", &S::h2enable, whole),
        plain(paraSection, "h2temp", &S::h2temp, text),
        plain(paraSection, "h2type", &S::h2type, text),
        delay("h2delay", &S::h2hour, &S::h2minute, &S::h2second),
        plain(paraSection, "h1enable", &S::h1enable, whole),
        plain(paraSection, "h1temp", &S::h1temp, text),
        plain(paraSection, "h1humi", &S::h1humi, text),
        plain(paraSection, "h1type", &S::h1type, text),
        delay("h1delay", &S::h1hour, &S::h1minute, &S::h1second),
        plain(paraSection, "l1enable", &S::l1enable, whole),
        plain(paraSection, "l1temp", &S::l1temp, text),
        plain(paraSection, "l1humi", &S::l1humi, text),
        plain(paraSection, "l1type", &S::l1type, text),
        delay("l1delay", &S::l1hour, &S::l1minute, &S::l1second),
        plain(paraSection, "l2enable", &S::l2enable, whole),
        plain(paraSection, "l2temp", &S::l2temp, text),
        plain(paraSection, "l2type", &S::l2type, text),
        delay("l2delay", &S::l2hour, &S::l2minute, &S::l2second),
    };
    return keys;
}

// One hour, 2 minutes and 5 seconds are saved as "3725". All three parts must be whole numbers, as
// no sum can be formed otherwise.
Outcome<QString> delayText(const SETTINGDATA& record, const DelayKey& delay) {
    const auto hour = (record.*delay.hour).toWholeNumber();
    const auto minute = (record.*delay.minute).toWholeNumber();
    const auto second = (record.*delay.second).toWholeNumber();
    if (!hour || !minute || !second) {
        return Failure{QStringLiteral("The violation time of %1 is not a whole number")
                           .arg(QLatin1String(delay.key))};
    }
    return QString::number(joinDelay({*hour, *minute, *second}));
}

// Fails only for a password that cannot be protected or a violation time that is no number; a
// plain field is written as its text, whatever it holds.
Outcome<QString> savedText(const SETTINGDATA& record, const TemplateKey& key, SecretBox& secrets) {
    switch (key.kind) {
    case TemplateKey::Kind::Password:
        return secrets.protect(record.pdfPassword.toText());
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
        return Failure{QStringLiteral("The value \"%1\" of key %2 is not a whole number")
                           .arg(value, QLatin1String(key.key))};
    }
    return *number;
}

Status takeValue(const QString& value, const TemplateKey& key, SETTINGDATA& values,
                 SecretBox& secrets) {
    // Must come first: the password entry is also marked as text, and the next branch would store
    // its protected form as the password.
    if (key.kind == TemplateKey::Kind::Password) {
        auto secret = secrets.unprotect(value);
        if (!secret) {
            return Failure{secret.error()};
        }
        values.pdfPassword = *secret;
        return Status::success();
    }
    if (key.field.taken == Taken::Text) {
        values.*key.field.field = value;
        return Status::success();
    }
    // Plain whole numbers and violation times both get here, since delay() marks its entries as
    // whole.
    const auto number = wholeNumber(value, key.field);
    if (!number) {
        return Failure{number.error()};
    }
    if (key.kind == TemplateKey::Kind::Field) {
        values.*key.field.field = *number;
        return Status::success();
    }
    // What remains is a violation time, whose field pointer is null, so its seconds go to the
    // three fields of the rule.
    const DelayParts parts = splitDelay(*number);
    values.*key.delay.hour = parts.hour;
    values.*key.delay.minute = parts.minute;
    values.*key.delay.second = parts.second;
    return Status::success();
}

} // namespace

// Replaces the whole record except for two fields that have no key in a template. They are set
// aside first because the assignment overwrites them. Another field added to the record without a
// key would need the same care, or a load would reset it.
void TemplateSettings::applyTo(SETTINGDATA& record) const {
    const FieldValue keyStop = record.setKeyStopEnable;
    const FieldValue startTime = record.startTime;
    record = values;
    record.setKeyStopEnable = keyStop;
    record.startTime = startTime;
}

// The inverse of splitDelay() for hours from 0 up and minutes and seconds from 0 to 59.
long long joinDelay(const DelayParts& parts) {
    return parts.hour * 3600 + parts.minute * 60 + parts.second;
}

DelayParts splitDelay(long long seconds) {
    const auto remainder = [](long long value, long long divisor) {
        // In C++ % takes the sign of the dividend, so -1 % 60 is -1; adding the divisor brings the
        // result into 0 to 59, here 59.
        return ((value % divisor) + divisor) % divisor;
    };
    const long long second = remainder(seconds, 60);
    // For 3725 the second is 5, the rest of the hour is 125, so the minute is (125 - 5) / 60 = 2
    // and the hour is 1. Hours have no upper bound: 90000 gives 25.
    return {seconds / 3600, (remainder(seconds, 3600) - second) / 60, second};
}

Outcome<IniDocument> templateDocument(const SETTINGDATA& record, SecretBox& secrets) {
    IniDocument document;
    // The sections are added up front, so their order does not depend on the table.
    for (const QString& section : {settingSection, pdfSection, paraSection}) {
        document.addSection(section);
    }
    for (const TemplateKey& key : templateKeys()) {
        auto text = savedText(record, key, secrets);
        if (!text) {
            return Failure{text.error()};
        }
        document.setValue(*key.field.section, QLatin1String(key.field.key), *text);
    }
    return document;
}

// Each key of the table must yield a usable value; the first that does not ends the reading, and
// the settings filled so far are dropped. Nothing outside the returned object is changed, and the
// caller's record is only touched by applyTo().
Outcome<TemplateSettings> templateSettings(const IniDocument& document, SecretBox& secrets) {
    TemplateSettings settings;
    for (const TemplateKey& key : templateKeys()) {
        auto value = document.value(*key.field.section, QLatin1String(key.field.key));
        if (!value) {
            return Failure{value.error()};
        }
        if (auto status = takeValue(*value, key, settings.values, secrets); !status) {
            return Failure{status.error()};
        }
    }
    return settings;
}
