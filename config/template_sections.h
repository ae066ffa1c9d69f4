#pragma once

#include "config/ini_document.h"
#include "config/outcome.h"
#include "config/secret_box.h"
#include "config/settings_record.h"

#include <optional>

// The values a template load brings: every field of the settings record but
// setKeyStopEnable and startTime, which templates do not hold (in `values` those two keep
// their defaults and are never applied).
class TemplateSettings {
  public:
    SETTINGDATA values;

    // Copies every field that templates hold into the record; setKeyStopEnable and startTime
    // keep their values.
    void applyTo(SETTINGDATA& record) const;
};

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
// password stays empty: there is nothing to protect). Fails
// when the password cannot be protected or a violation time is not a whole number.
Outcome<IniDocument> templateDocument(const SETTINGDATA& record, SecretBox& secrets);

// The values of a template document. Fails when a section or key of the template is missing,
// a whole-number key does not convert, a value breaks the percent rule or the password
// cannot be taken out of its protected form. With `passwordInstead` the template's password
// value is not opened at all and that password is taken in its place.
Outcome<TemplateSettings> templateSettings(const IniDocument& document, SecretBox& secrets,
                                           const std::optional<QString>& passwordInstead = {});
