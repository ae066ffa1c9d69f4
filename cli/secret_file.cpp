#include "cli/secret_file.h"

#include "files/file_kind.h"
#include "templates/ini_file_input.h"

#include <QFileInfo>

namespace {

// Enough for any password line; a larger file is not a password file.
constexpr qint64 kMaxSecretFileBytes = 4096;

Failure unreadable(const QString& path, const QString& cause, const SecretFileNames& names) {
    return Failure{QStringLiteral("cannot read %1 from %2 (%3)%4")
                       .arg(names.what, secretSourceName(path), cause, names.ending)};
}

Failure tooLarge(const QString& path, const SecretFileNames& names) {
    return Failure{QStringLiteral("%1 holds more than %2 bytes, which is no password file%3")
                       .arg(secretSourceName(path))
                       .arg(kMaxSecretFileBytes)
                       .arg(names.ending)};
}

// Standard input to its first line end, or a small regular file read without blocking: a
// named pipe, a device or a folder is refused at once.
Outcome<QByteArray> secretFileBytes(const CliIo& io, const QString& path,
                                    const SecretFileNames& names) {
    if (path == QLatin1String("-")) {
        const std::optional<QByteArray> bytes =
            io.readStandardInputLine
                ? io.readStandardInputLine(names.prompt, kMaxSecretFileBytes + 1)
                : std::nullopt;
        if (!bytes) {
            return unreadable(path, QStringLiteral("standard input cannot be read"), names);
        }
        return *bytes;
    }
    if (const std::optional<QString> kind = otherKindOfFile(path)) {
        // A pipe could keep the tool waiting for its writer; standard input is read only to
        // its first line end.
        const Failure refused = notARegularFile(names.what + QStringLiteral(" file"), path, *kind);
        return Failure{refused.message + names.ending +
                       QStringLiteral(". Give a password from a pipe on standard input (%1 -)")
                           .arg(names.option)};
    }
    Outcome<QByteArray> bytes = readRegularFile(path, kMaxSecretFileBytes);
    if (!bytes) {
        const QFileInfo file(path);
        return file.isFile() && file.size() > kMaxSecretFileBytes
                   ? tooLarge(path, names)
                   : unreadable(path, bytes.error(), names);
    }
    return bytes;
}

} // namespace

QString secretSourceName(const QString& path) {
    return path == QLatin1String("-") ? QStringLiteral("standard input") : path;
}

QString firstLineOf(const QByteArray& bytes) {
    QByteArray line = bytes.left(bytes.indexOf('\n') < 0 ? bytes.size() : bytes.indexOf('\n'));
    if (line.endsWith('\r')) {
        line.chop(1);
    }
    return QString::fromUtf8(line);
}

Outcome<QString> readSecretFile(const CliIo& io, const QString& path,
                                const SecretFileNames& names) {
    const Outcome<QByteArray> bytes = secretFileBytes(io, path, names);
    if (!bytes) {
        return bytes.failure();
    }
    if (bytes->size() > kMaxSecretFileBytes) {
        return tooLarge(path, names);
    }
    return firstLineOf(*bytes);
}
