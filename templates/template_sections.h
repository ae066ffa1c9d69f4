#pragma once

#include "files/outcome.h"
#include "secrets/secret_box.h"
#include "settings/settings_record.h"
#include "templates/ini_document.h"

#include <optional>
#include <vector>

// The values a template load brings: every field of the settings record but
// setKeyStopEnable and startTime, which templates do not hold (in `values` those two keep
// their defaults and are never applied).
class TemplateSettings {
  public:
    SETTINGDATA values;
    // False for a template saved without its PDF password (TemplatePassword::LeftOut): it
    // holds none, and the record it is applied to keeps its own.
    bool carriesPassword = true;
    // The fields of the keys that the template lacks and may lack (TemplatePlace::mayBeMissing):
    // the record it is applied to keeps its own values of them.
    std::vector<FieldValue SETTINGDATA::*> notHeld;

    // Copies every field that templates hold into the record; setKeyStopEnable and startTime
    // keep their values, as do the fields in `notHeld`, and so does pdfPassword when the
    // template carries no password.
    void applyTo(SETTINGDATA& record) const;
};

// Whether a template keeps the record's PDF password (protected) or is saved without one.
// A template saved without one says so in a key of its own, "pdfPasswordLeftOut = 1" in the
// section "PDF" after an empty "pdfPassword": a reader that knows no such key still loads
// it (with an empty password), and a template saved with its password is written exactly
// as before.
enum class TemplatePassword { Kept, LeftOut };

// An alarm rule's violation time: hour, minute and second list positions.
struct DelayParts {
    long long hour = 0;
    long long minute = 0;
    long long second = 0;

    bool operator==(const DelayParts&) const = default;
};

// Seconds in a template: hour × 3600 + minute × 60 + second.
long long joinDelay(const DelayParts& parts);
// Splits seconds back: the second and the minute are the remainders from 0 up (also for a
// negative delay), the hour is the quotient truncated toward zero. 3725 gives 1, 2, 5;
// -1 gives 0, 59, 59.
DelayParts splitDelay(long long seconds);

// The sections "Setting", "PDF" and "PARA" for the record, the password protected (an empty
// password stays empty: there is nothing to protect) or left out. Fails
// when the password cannot be protected or a violation time is not a whole number.
Outcome<IniDocument> templateDocument(const SETTINGDATA& record, SecretBox& secrets,
                                      TemplatePassword password = TemplatePassword::Kept);

// The values of a template document. Fails when a section or key of the template is missing,
// a whole-number key does not convert, a value breaks the percent rule or the password
// cannot be taken out of its protected form, and when a template that says it left its
// password out holds one all the same. With `passwordInstead` the template's password value
// is not opened at all and that password is taken in its place (the template then carries
// it, whether or not it left its own out).
Outcome<TemplateSettings> templateSettings(const IniDocument& document, SecretBox& secrets,
                                           const std::optional<QString>& passwordInstead = {});
