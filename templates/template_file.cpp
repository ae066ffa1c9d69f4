/*
 * Saves and loads templates by chaining separate steps: a save builds the whole document before
 * any file is written, and a load reads, converts and then checks against the form. The first step
 * that fails ends the call with its own failure. loadTemplateFile and the password probe share
 * settingsOf, so they judge a template by the same rules.
 */
#include "templates/template_file.h"

#include "templates/ini_file.h"
#include "templates/template_form_check.h"

namespace {

// A name whose last part is empty, "." or ".." can only name a folder.
bool namesAFolder(const QString& chosen) {
    // Without a slash lastIndexOf gives -1, so the whole name is looked at; "logs/" slices at 5,
    // its own length, which leaves an empty part.
    const QStringView last = QStringView(chosen).sliced(chosen.lastIndexOf(u'/') + 1);
    return last.isEmpty() || last == u"." || last == u"..";
}

// The values of a read template, once the form is known to show every one.
Outcome<TemplateSettings> settingsOf(const IniDocument& document, SecretBox& secrets,
                                     const std::optional<QString>& passwordInstead) {
    auto settings = templateSettings(document, secrets, passwordInstead);
    if (!settings) {
        return settings;
    }
    if (auto status = checkFormCanShow(settings->values); !status) {
        return status.failure();
    }
    return settings;
}

} // namespace

QString templateFileName(const QString& chosen) {
    const QString suffix = QStringLiteral(".ftpl");
    if (namesAFolder(chosen)) {
        return chosen;
    }
    if (chosen.size() >= suffix.size() &&
        chosen.right(suffix.size()).toUpper() == suffix.toUpper()) {
        return chosen;
    }
    return chosen + suffix;
}

Status saveTemplateFile(const QString& path, const SETTINGDATA& record, SecretBox& secrets,
                        TemplatePassword password) {
    auto document = templateDocument(record, secrets, password);
    if (!document) {
        return document.failure();
    }
    return writeIniFile(path, *document);
}

Outcome<TemplateSettings> loadTemplateFile(const QString& path, SecretBox& secrets,
                                           const std::optional<QString>& passwordInstead) {
    auto document = readIniFile(path);
    if (!document) {
        return document.failure();
    }
    return settingsOf(*document, secrets, passwordInstead);
}

bool templatePasswordProtectedElsewhere(const QString& path, SecretBox& secrets) {
    const auto document = readIniFile(path);
    if (!document) {
        return false;
    }
    const auto password = document->value(QStringLiteral("PDF"), QStringLiteral("pdfPassword"));
    // unprotect is tried only on a value that is protected and in form; one that opens is no
    // obstacle, hence false.
    if (!password || !SecretBox::isProtected(*password) || !SecretBox::isInForm(*password) ||
        secrets.unprotect(*password)) {
        return false;
    }
    // QString() fills the optional, so the unopenable password is passed over and only the
    // template's other faults can still fail here.
    return settingsOf(*document, secrets, QString()).ok();
}
