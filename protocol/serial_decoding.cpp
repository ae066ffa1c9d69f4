/*
 * Gives three readings of a raw serial line: a lenient decoding, a strict one that rejects invalid
 * UTF-8, and an escaped form for tracing. Each decoding makes its own decoder, so an error in one
 * line does not carry over to the next.
 */
#include "protocol/serial_decoding.h"

#include <QStringDecoder>

namespace {

// Stateless, so that a sequence cut short at the end of the line counts as invalid instead of
// being held back for a next call.
QStringDecoder utf8Decoder() {
    return QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                    QStringDecoder::Flag::ConvertInitialBom);
}

} // namespace

QString decodeReplyLine(const QByteArray& line) {
    QStringDecoder decoder = utf8Decoder();
    return decoder.decode(line);
}

std::optional<QString> decodeReplyLineStrict(const QByteArray& line) {
    QStringDecoder decoder = utf8Decoder();
    // Storing into a QString is what runs the decoding, so hasError is meaningful only after this
    // line.
    QString text = decoder.decode(line);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return text;
}

QString rawLineForTrace(const QByteArray& line) {
    QString shown;
    for (const char c : line) {
        // Where char is signed, bytes from 0x80 up would be negative; the cast makes 0xC3 show as
        // \xc3.
        const auto byte = static_cast<unsigned char>(c);
        switch (byte) {
        case '\\':
            shown += QStringLiteral("\\\\");
            break;
        case '\r':
            shown += QStringLiteral("\\r");
            break;
        case '\n':
            shown += QStringLiteral("\\n");
            break;
        case '\t':
            shown += QStringLiteral("\\t");
            break;
        default:
            if (byte >= 0x20 && byte < 0x7f) {
                shown += QLatin1Char(c);
            } else {
                shown += QStringLiteral("\\x%1").arg(byte, 2, 16, QLatin1Char('0'));
            }
        }
    }
    return shown;
}
