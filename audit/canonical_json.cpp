/*
 * Writes a JSON value as one fixed run of bytes, appended to a single QByteArray that the helpers
 * pass along. appendValue picks the writer by type, and appendArray and appendObject call it again
 * for what they hold, so recursion goes as deep as the value is nested. Any change to the bytes
 * written here changes the hashes and signatures made over them.
 */
#include "audit/canonical_json.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

namespace {

void appendValue(QByteArray& out, const QJsonValue& value);

void appendString(QByteArray& out, const QString& text) {
    static const char hex[] = "0123456789abcdef";
    out += '"';
    for (const char byte : text.toUtf8()) {
        const auto code = static_cast<unsigned char>(byte);
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += byte;
        } else if (code < 0x20) {
            out += "\\u00";
            out += hex[code >> 4];
            out += hex[code & 0xf];
        } else {
            out += byte;
        }
    }
    out += '"';
}

void appendNumber(QByteArray& out, double number) {
    constexpr double wholeLimit = 9007199254740992.0; // 2^53
    char digits[64];
    std::to_chars_result written{};
    // Minus zero passes this test and loses its sign in the cast to an integer, so it is written
    // as 0; 1000.0 becomes 1000, and 8.5 takes the other branch.
    if (std::trunc(number) == number && std::fabs(number) < wholeLimit) {
        written =
            std::to_chars(std::begin(digits), std::end(digits), static_cast<long long>(number));
    } else {
        written = std::to_chars(std::begin(digits), std::end(digits), number);
    }
    out.append(digits, written.ptr - digits);
}

void appendObject(QByteArray& out, const QJsonObject& object) {
    std::vector<std::pair<QByteArray, QString>> names;
    names.reserve(static_cast<size_t>(object.size()));
    for (auto it = object.begin(); it != object.end(); ++it) {
        names.emplace_back(it.key().toUtf8(), it.key());
    }
    // Comparing the QStrings instead would go by UTF-16 units and put U+1F600 (D83D DE00) before
    // U+FF5E; in UTF-8 its first byte F0 sorts after EF.
    std::sort(names.begin(), names.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    out += '{';
    bool first = true;
    for (const auto& [bytes, name] : names) {
        if (!first) {
            out += ',';
        }
        first = false;
        appendString(out, name);
        out += ':';
        appendValue(out, object.value(name));
    }
    out += '}';
}

void appendArray(QByteArray& out, const QJsonArray& array) {
    out += '[';
    bool first = true;
    for (const QJsonValue& item : array) {
        if (!first) {
            out += ',';
        }
        first = false;
        appendValue(out, item);
    }
    out += ']';
}

void appendValue(QByteArray& out, const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Bool:
        out += value.toBool() ? "true" : "false";
        break;
    case QJsonValue::Double:
        appendNumber(out, value.toDouble());
        break;
    case QJsonValue::String:
        appendString(out, value.toString());
        break;
    case QJsonValue::Array:
        appendArray(out, value.toArray());
        break;
    case QJsonValue::Object:
        appendObject(out, value.toObject());
        break;
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        out += "null";
        break;
    }
}

} // namespace

QByteArray canonicalJson(const QJsonValue& value) {
    QByteArray out;
    appendValue(out, value);
    return out;
}
