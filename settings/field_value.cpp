/*
 * Turns a field's stored number or text into the form a reader asks for. The numeric readers use a
 * stored number directly and send a stored text through one of two parsers, which match the whole
 * text against a pattern and then convert only the captured sign and digits. A field without a
 * value gives the empty text or no value.
 */
#include "settings/field_value.h"

#include <QRegularExpression>

QString FieldValue::toText() const {
    if (const auto* number = std::get_if<long long>(&value_)) {
        return QString::number(*number);
    }
    if (const auto* text = std::get_if<QString>(&value_)) {
        return *text;
    }
    return {};
}

std::optional<long long> FieldValue::toWholeNumber() const {
    if (const auto* number = std::get_if<long long>(&value_)) {
        return *number;
    }
    if (const auto* text = std::get_if<QString>(&value_)) {
        return parseWholeNumber(*text);
    }
    return std::nullopt;
}

std::optional<double> FieldValue::toReal() const {
    if (const auto* number = std::get_if<long long>(&value_)) {
        // Numbers beyond 2^53 in size may be rounded here, since a double cannot hold each of them
        // exactly.
        return static_cast<double>(*number);
    }
    if (const auto* text = std::get_if<QString>(&value_)) {
        return parseDecimalNumber(*text);
    }
    return std::nullopt;
}

std::optional<long long> parseWholeNumber(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^\\s*([+-]?[0-9]+)\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    const long long value = match.captured(1).toLongLong(&ok);
    // The pattern sets no length limit, so "9223372036854775808" matches but overflows here.
    if (!ok) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> parseDecimalNumber(const QString& text) {
    // Accepts "5", "5." and ".5" but not "." or "1e3".
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*([+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+))\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    const double value = match.captured(1).toDouble(&ok);
    if (!ok) {
        return std::nullopt;
    }
    return value;
}
