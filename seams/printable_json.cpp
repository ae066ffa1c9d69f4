#include "seams/printable_json.h"

namespace {

// The control characters that Qt's JSON writer leaves unescaped. Outside a string a JSON text
// holds only its structure and white space, so each of them stands inside a string.
bool isLeftRaw(char16_t c) {
    return c >= 0x7f && c <= 0x9f;
}

} // namespace

QString printableJson(const QJsonDocument& document, QJsonDocument::JsonFormat format) {
    const QString written = QString::fromUtf8(document.toJson(format));
    QString text;
    text.reserve(written.size());
    for (const QChar c : written) {
        const char16_t unit = c.unicode();
        if (isLeftRaw(unit)) {
            text +=
                QStringLiteral("\\u%1").arg(static_cast<unsigned>(unit), 4, 16, QLatin1Char('0'));
        } else {
            text += c;
        }
    }
    return text;
}
