/*
 * Moves INI documents between disk and memory in a chain of steps: bytes, text in the system
 * encoding, parsed document, and the reverse for writing. The first step to fail ends the chain
 * and its message is returned, so a caller gets a complete document or none.
 */
#include "config/ini_file.h"

#include "config/ini_reader.h"
#include "config/ini_writer.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

Outcome<QString> decodeText(const QByteArray& bytes, const QString& path) {
    QStringDecoder decoder(QStringConverter::System);
    // decode returns a lazy object; storing it as a QString makes the conversion run here, before
    // hasError is asked. The encoder below works the same way.
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        return Failure{QStringLiteral("The file %1 holds bytes that are not valid text").arg(path)};
    }
    return text;
}

Outcome<QByteArray> encodeText(const QString& text, const QString& path) {
    QStringEncoder encoder(QStringConverter::System);
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError()) {
        return Failure{
            QStringLiteral("The text for %1 holds a character the encoding cannot hold").arg(path)};
    }
    return bytes;
}

} // namespace

Outcome<IniDocument> readIniFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Failure{QStringLiteral("Cannot open %1: %2").arg(path, file.errorString())};
    }
    const QByteArray bytes = file.readAll();
    // readAll returns whatever it got before a failure, so only error() tells a partial read from
    // a complete one.
    if (file.error() != QFileDevice::NoError) {
        return Failure{QStringLiteral("Cannot read %1: %2").arg(path, file.errorString())};
    }
    auto text = decodeText(bytes, path);
    if (!text) {
        return Failure{text.error()};
    }
    auto document = readIni(*text);
    if (!document) {
        return Failure{QStringLiteral("%1: %2").arg(path, document.error())};
    }
    return document;
}

Status writeIniFile(const QString& path, const IniDocument& document) {
    // Text and bytes are complete before the file is opened, so a document that cannot be encoded
    // leaves the target untouched.
    auto text = writeIni(document);
    if (!text) {
        return Failure{text.error()};
    }
    auto bytes = encodeText(*text, path);
    if (!bytes) {
        return Failure{bytes.error()};
    }
    QSaveFile file(path);
    // Without the fallback, open fails where no temporary file can be made, instead of writing
    // straight into the target.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        return Failure{QStringLiteral("Cannot create %1: %2").arg(path, file.errorString())};
    }
    // After a short write, cancelWriting makes commit return false, so both kinds of failure end
    // in the one message below.
    if (file.write(*bytes) != bytes->size()) {
        file.cancelWriting();
    }
    // commit renames the complete file over the target, or removes it after any failure.
    if (!file.commit()) {
        return Failure{QStringLiteral("Cannot write %1: %2").arg(path, file.errorString())};
    }
    return Status::success();
}
