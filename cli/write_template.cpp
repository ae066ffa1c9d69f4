#include "cli/write_template.h"

#include "config/template_file.h"

#include <QFile>

namespace {

// Enough for any password line; a larger file is not a password file.
constexpr qint64 kMaxPasswordFileBytes = 4096;

Outcome<QByteArray> passwordFileBytes(const CliIo& io, const QString& path) {
    if (path == QLatin1String("-")) {
        if (!io.readStandardInput) {
            return Failure{QStringLiteral("standard input cannot be read")};
        }
        const std::optional<QByteArray> bytes = io.readStandardInput(kMaxPasswordFileBytes + 1);
        if (!bytes) {
            return Failure{QStringLiteral("standard input cannot be read")};
        }
        return *bytes;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Failure{QStringLiteral("%1: %2").arg(path, file.errorString())};
    }
    return file.read(kMaxPasswordFileBytes + 1);
}

Outcome<QString> readPasswordFile(const CliIo& io, const QString& path) {
    const Outcome<QByteArray> bytes = passwordFileBytes(io, path);
    const QString source = path == QLatin1String("-") ? QStringLiteral("standard input") : path;
    if (!bytes) {
        return Failure{QStringLiteral("cannot read the PDF password from %1 (%2); nothing was "
                                      "sent")
                           .arg(source, bytes.error())};
    }
    if (bytes->size() > kMaxPasswordFileBytes) {
        return Failure{QStringLiteral("%1 holds more than %2 bytes, which is no password file; "
                                      "nothing was sent")
                           .arg(source)
                           .arg(kMaxPasswordFileBytes)};
    }
    return passwordFromFileBytes(*bytes);
}

QString dataError(const QString& templatePath, const QString& cause) {
    return QStringLiteral("%1: Template file data error! (%2); nothing was sent")
        .arg(templatePath, cause);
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
                                         const std::optional<QString>& passwordFile,
                                         SecretBox& secrets) {
    if (passwordFile) {
        const Outcome<QString> password = readPasswordFile(io, *passwordFile);
        if (!password) {
            return password.failure();
        }
        Outcome<TemplateSettings> settings = loadTemplateFile(templatePath, secrets, *password);
        if (!settings) {
            return Failure{dataError(templatePath, settings.error())};
        }
        return WriteTemplate{std::move(*settings), *passwordFile == QLatin1String("-")
                                                       ? QStringLiteral("standard input")
                                                       : QStringLiteral("file")};
    }
    Outcome<TemplateSettings> settings = loadTemplateFile(templatePath, secrets);
    if (settings) {
        return WriteTemplate{std::move(*settings), QStringLiteral("template")};
    }
    // Loaded without opening the password, the template is fine: its password is the cause.
    if (loadTemplateFile(templatePath, secrets, QString())) {
        return Failure{
            QStringLiteral("%1: the template's PDF password cannot be opened here (%2): it is "
                           "protected for the user and computer that saved the template; "
                           "nothing was sent. Give the password with --pdf-password-file FILE "
                           "(\"-\" reads it from standard input), or save the template again "
                           "on this computer")
                .arg(templatePath, settings.error())};
    }
    return Failure{dataError(templatePath, settings.error())};
}
