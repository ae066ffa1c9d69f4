/*
 * Loads the template to be sent and settles which PDF password goes with it. loadWriteTemplate()
 * takes one of three ways: an empty password, one read from a file or standard input, or the
 * template's own. The first two hand loadTemplateFile() a password to use instead; the third lets
 * it open the stored one. A failure on any way comes back as a message and no WriteTemplate is
 * made.
 */
#include "cli/write_template.h"

#include "cli/secret_file.h"
#include "templates/template_file.h"

namespace {

const QString standardInput = QStringLiteral("standard input");

const SecretFileNames pdfPasswordFile{
    QStringLiteral("the PDF password"), QStringLiteral("--pdf-password-file"),
    QStringLiteral("PDF password: "), QStringLiteral("; nothing was sent")};

// The password a file gives: a line that is empty or holds nothing but white space is no
// password (the logger would show a report locked by spaces), and a password is cleared only
// when the command line says so.
Outcome<QString> readPasswordFile(const CliIo& io, const QString& path) {
    Outcome<QString> password = readSecretFile(io, path, pdfPasswordFile);
    if (!password) {
        return password;
    }
    // An empty text passed on to withPasswordInstead() would have the same effect as
    // --clear-pdf-password, so it must stop here.
    if (password->isEmpty()) {
        return Failure{QStringLiteral("the PDF password from %1 is empty; nothing was sent. A "
                                      "password is cleared only with --clear-pdf-password")
                           .arg(secretSourceName(path))};
    }
    // Trimming serves only this test: the password returned below keeps its spaces, so " ab "
    // stays four characters long.
    if (password->trimmed().isEmpty()) {
        return Failure{QStringLiteral("the PDF password from %1 holds nothing but white space; "
                                      "nothing was sent. Give a password with other characters "
                                      "too; a password is cleared only with --clear-pdf-password")
                           .arg(secretSourceName(path))};
    }
    return password;
}

QString dataError(const QString& templatePath, const QString& cause) {
    return QStringLiteral("%1: Template file data error! (%2); nothing was sent")
        .arg(templatePath, cause);
}

Outcome<WriteTemplate> withPasswordInstead(const QString& templatePath, SecretBox& secrets,
                                           const QString& password, const QString& source) {
    // The password is passed along even when it is empty, which stands for clearing. Unlike
    // withTemplatePassword(), this leaves carriesPassword as loadTemplateFile() set it.
    Outcome<TemplateSettings> settings = loadTemplateFile(templatePath, secrets, password);
    if (!settings) {
        return Failure{dataError(templatePath, settings.error())};
    }
    return WriteTemplate{std::move(*settings), source};
}

// The template's own password, or none, when the template carries none, for each logger to
// keep its own.
Outcome<WriteTemplate> withTemplatePassword(const QString& templatePath, SecretBox& secrets) {
    Outcome<TemplateSettings> settings = loadTemplateFile(templatePath, secrets);
    if (settings) {
        // An empty password must not count as one to send, for that would clear the logger's. With
        // the mark taken away the source becomes "logger".
        if (settings->values.pdfPassword.toText().isEmpty()) {
            settings->carriesPassword = false;
        }
        return WriteTemplate{std::move(*settings), settings->carriesPassword
                                                       ? QStringLiteral("template")
                                                       : QStringLiteral("logger")};
    }
    // Asked only once loading has failed, to tell a password protected elsewhere from other faults
    // in the template: the user can get round the first with a password file.
    if (templatePasswordProtectedElsewhere(templatePath, secrets)) {
        return Failure{
            QStringLiteral("%1: the template's PDF password cannot be opened here (%2): it is "
                           "protected for the user and computer that saved the template (or "
                           "it was changed since); nothing was sent. Give the password with "
                           "--pdf-password-file FILE (\"-\" reads it from standard input), or "
                           "save the template again on this computer")
                .arg(templatePath, settings.error())};
    }
    return Failure{dataError(templatePath, settings.error())};
}

} // namespace

Outcome<WriteTemplate> loadWriteTemplate(const CliIo& io, const QString& templatePath,
                                         const PasswordChoice& password, SecretBox& secrets) {
    // Clearing goes first: when a file is given as well, it is not read.
    if (password.clear) {
        return withPasswordInstead(templatePath, secrets, QString(), QStringLiteral("cleared"));
    }
    // The password is read before the template is loaded, so a bad password file is reported first
    // even when the template is faulty too.
    if (password.file) {
        const Outcome<QString> given = readPasswordFile(io, *password.file);
        if (!given) {
            return given.failure();
        }
        // Only the kind of source is kept, not the file's path.
        return withPasswordInstead(templatePath, secrets, *given,
                                   *password.file == QLatin1String("-") ? standardInput
                                                                        : QStringLiteral("file"));
    }
    return withTemplatePassword(templatePath, secrets);
}
