/*
 * Copies text one UTF-16 unit at a time, replacing control characters, and backslashes when asked,
 * with visible escapes.
 */
#include "seams/printable_text.h"

namespace {

bool isControl(char16_t c) {
    return c < 0x20 || (c >= 0x7f && c <= 0x9f);
}

QString escaped(char16_t c) {
    // Reached in Escaped mode only, since a backslash is no control character.
    if (c == u'\\') {
        return QStringLiteral("\\\\");
    }
    if (c == 0x1b) {
        return QStringLiteral("\\e");
    }
    // Two hex digits suffice, as no control character here exceeds 0x9f: 0x07 becomes "\x07".
    return QStringLiteral("\\x%1").arg(static_cast<unsigned>(c), 2, 16, QLatin1Char('0'));
}

} // namespace

QString printableText(const QString& text, Backslashes backslashes) {
    const bool escapeBackslashes = backslashes == Backslashes::Escaped;
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if ((escapeBackslashes && unit == u'\\') || isControl(unit)) {
            shown += escaped(unit);
        } else {
            shown += c;
        }
    }
    return shown;
}
