/*
 * Converts with Qt's stateful converters and hands a result out only when the converter has met no
 * error.
 */
#include "files/system_text.h"

#include <QStringDecoder>
#include <QStringEncoder>

std::optional<QByteArray> encodeSystemText(const QString& text) {
    QStringEncoder encoder(QStringConverter::System);
    // encode gives a lazy result; storing it as a QByteArray runs the conversion, which must be
    // done before hasError is asked.
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError()) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<QString> decodeSystemText(const QByteArray& bytes) {
    QStringDecoder decoder(QStringConverter::System);
    // Stored as a QString for the same reason: the decoding has to run before hasError tells
    // anything.
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return text;
}
