#pragma once

#include "files/outcome.h"
#include "secrets/secret_box.h"
#include "settings/settings_record.h"
#include "templates/template_sections.h"

#include <QString>
#include <optional>

// The name a template is saved to or loaded from: the chosen name, with ".ftpl" appended
// unless its last five characters already are ".ftpl" in any case ("x.txt" becomes
// "x.txt.ftpl", "plan.FTPL" stays). A name that can only be a folder's ("/", "logs/", ".",
// "..") is given back as it is, for the save or load to refuse as no regular file.
QString templateFileName(const QString& chosen);

// Saves the record's template fields to the file, the password protected or, with
// TemplatePassword::LeftOut, left out (template_sections.h). The file is
// replaced only by a complete template: on failure (a value that breaks the percent rule, a
// character the text encoding cannot hold, a write error) an earlier file stays as it was.
Status saveTemplateFile(const QString& path, const SETTINGDATA& record, SecretBox& secrets,
                        TemplatePassword password = TemplatePassword::Kept);

// Reads and converts the whole template and checks that the form can show every value. The
// record is not touched: the caller applies the result (TemplateSettings::applyTo) only
// when the load succeeded, so a failed load changes nothing. With `passwordInstead` the
// template's own password is not opened (another user's or computer's protection is no
// obstacle) and that password is taken in its place.
Outcome<TemplateSettings> loadTemplateFile(const QString& path, SecretBox& secrets,
                                           const std::optional<QString>& passwordInstead = {});

// Whether the template at `path` fails to load for its PDF password alone, a protected value
// in good form that does not open for this user on this computer: protected by another user,
// on another computer or under a key that is gone (or changed since in a way that keeps its
// form, which no check can tell apart). A plain password the form refuses, a protected value
// out of form and every other fault of the template are causes of their own: false.
bool templatePasswordProtectedElsewhere(const QString& path, SecretBox& secrets);
