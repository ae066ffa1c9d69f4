#include "cli/write_template.h"

#include "cli/file_kind.h"
#include "templates/ini_file_input.h"
#include "templates/template_file.h"

#include <QFileInfo>

namespace {

// Enough for any password line; a larger file is not a password file.
constexpr qint64 kMaxPasswordFileBytes = 4096;

const QString standardInput = QStringLiteral("standard input");

QString sourceName(const QString& path) {
    return path == QLatin1String("-") ? standardInput : path;
}

Failure unreadable(const QString& path, const QString& cause) {
    return Failure{QStringLiteral("cannot read the PDF password from %1 (%2); nothing was sent")
                       .arg(sourceName(path), cause)};
}

Failure tooLarge(const QString& path) {
    return Failure{QStringLiteral("%1 holds more than %2 bytes, which is no password file; "
                                  "nothing was sent")
                       .arg(sourceName(path))
                       .arg(kMaxPasswordFileBytes)};
}

// Standard input to its first line end, or a small regular file read without blocking: a
// named pipe, a device or a folder is refused at once.
Outcome<QByteArray> passwordFileBytes(const CliIo& io, const QString& path) {
    if (path == QLatin1String("-")) {
        const std::optional<QByteArray> bytes =
            io.readStandardInputLine ? io.readStandardInputLine(QStringLiteral("PDF password: "),
                                                                kMaxPasswordFileBytes + 1)
                                     : std::nullopt;
        if (!bytes) {
            return unreadable(path, QStringLiteral("standard input cannot be read"));
        }
        return *bytes;
    }
    if (const std::optional<QString> kind = otherKindOfFile(path)) {
        // A pipe could keep the tool waiting for its writer; standard input is read only to
        // its first line end.
        const Failure refused =
            notARegularFile(QStringLiteral("the PDF password file"), path, *kind);
        return Failure{refused.message +
                       QStringLiteral("; nothing was sent. Give a password from a pipe on "
                                      "standard input (--pdf-password-file -)")};
    }
    Outcome<QByteArray> bytes = readRegularFile(path, kMaxPasswordFileBytes);
    if (!bytes) {
        const QFileInfo file(path);
        return file.isFile() && file.size() > kMaxPasswordFileBytes
                   ? tooLarge(path)
                   : unreadable(path, bytes.error());
    }
    return bytes;
}

Outcome<QString> readPasswordFile(const CliIo& io, const QString& path) {
    const Outcome<QByteArray> bytes = passwordFileBytes(io, path);
    if (!bytes) {
        return bytes.failure();
    }
    if (bytes->size() > kMaxPasswordFileBytes) {
        return tooLarge(path);
    }
    QString password = passwordFromFileBytes(*bytes);
    if (password.isEmpty()) {
        return Failure{QStringLiteral("the PDF password from %1 is empty; nothing was sent. A "
                                      "password is cleared only with --clear-pdf-password")
                           .arg(sourceName(path))};
    }
    return password;
}

QString dataError(const QString& templatePath, const QString& cause) {
    return QStringLiteral("%1: Template file data error! (%2); nothing was sent")
        .arg(templatePath, cause);
}

Outcome<WriteTemplate> withPasswordInstead(const QString& templatePath, SecretBox& secrets,
                                           const QString& password, const QString& source) {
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
        if (settings->values.pdfPassword.toText().isEmpty()) {
            settings->carriesPassword = false;
        }
        return WriteTemplate{std::move(*settings), settings->carriesPassword
                                                       ? QStringLiteral("template")
                                                       : QStringLiteral("logger")};
    }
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

QString passwordFromFileBytes(const QByteArray& bytes) {
    QByteArray line = bytes.left(bytes.indexOf('\n') < 0 ? bytes.size() : bytes.indexOf('\n'));
    if (line.endsWith('\r')) {
        line.chop(1);
    }
    return QString::fromUtf8(line);
}

Outcome<WriteTemplate> loadWriteTemplate(const CliIo& io, const QString& templatePath,
                                         const PasswordChoice& password, SecretBox& secrets) {
    if (password.clear) {
        return withPasswordInstead(templatePath, secrets, QString(), QStringLiteral("cleared"));
    }
    if (password.file) {
        const Outcome<QString> given = readPasswordFile(io, *password.file);
        if (!given) {
            return given.failure();
        }
        return withPasswordInstead(templatePath, secrets, *given,
                                   *password.file == QLatin1String("-") ? standardInput
                                                                        : QStringLiteral("file"));
    }
    return withTemplatePassword(templatePath, secrets);
}
