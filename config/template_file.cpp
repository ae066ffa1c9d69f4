/*
 * Names, saves and loads template files. Saving turns the record into an INI document and writes
 * it; loading reads the document, turns it into settings and checks them against the form. The
 * first failing step ends either path and its failure is passed on.
 */
#include "config/template_file.h"

#include "config/ini_file.h"
#include "config/template_form_check.h"

namespace {

// A name whose last part is empty, "." or ".." can only name a folder.
bool namesAFolder(const QString& chosen) {
    // Without a slash lastIndexOf() gives -1, so the slice starts at 0 and covers the whole name.
    const QStringView last = QStringView(chosen).sliced(chosen.lastIndexOf(u'/') + 1);
    return last.isEmpty() || last == u"." || last == u"..";
}

} // namespace

QString templateFileName(const QString& chosen) {
    const QString suffix = QStringLiteral(".ftpl");
    // Left alone, or "logs/" would become the file "logs/.ftpl".
    if (namesAFolder(chosen)) {
        return chosen;
    }
    // Compared without regard to case: "a.FTPL" stays as it is, while "a.ini" becomes
    // "a.ini.ftpl".
    if (chosen.size() >= suffix.size() &&
        chosen.right(suffix.size()).toUpper() == suffix.toUpper()) {
        return chosen;
    }
    return chosen + suffix;
}

Status saveTemplateFile(const QString& path, const SETTINGDATA& record, SecretBox& secrets) {
    // The document is complete before writing starts, so a failure to protect the password leaves
    // the file untouched.
    auto document = templateDocument(record, secrets);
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
    auto settings = templateSettings(*document, secrets, passwordInstead);
    if (!settings) {
        return settings;
    }
    // Checked before anything is returned, so the caller gets no settings that the form cannot
    // show.
    if (auto status = checkFormCanShow(settings->values); !status) {
        return status.failure();
    }
    return settings;
}
