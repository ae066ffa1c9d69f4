/*
 * Decides whether form texts are acceptable and turns them into numbers or verdicts, without
 * storing anything itself. The checks test their conditions in a fixed order and return at the
 * first failure, so a text with several faults yields one verdict. Temperatures are parsed by hand
 * into whole tenths, and a wrapper adds the trace lines and tells whether to warn. The alarm order
 * check differs in reading a record already filled with the new limits.
 */
#include "settings/input_rules.h"

#include "seams/trace.h"
#include "ui_text/language.h"

#include <QList>
#include <algorithm>

namespace {

bool isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Capital letters only, so a colour must be upper-cased first.
bool isHexDigit(QChar c) {
    return isAsciiDigit(c) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// Counts code points, so a character made of a surrogate pair counts once, where size() would give
// 2.
qsizetype characterCount(const QString& text) {
    return text.toUcs4().size();
}

QString faultReason(TemperatureFault fault) {
    switch (fault) {
    case TemperatureFault::BadIntegerPart:
        return QStringLiteral("bad integer part");
    case TemperatureFault::DecimalPartTooLong:
        return QStringLiteral("decimal part too long");
    case TemperatureFault::ConversionFailure:
        return QStringLiteral("conversion failure");
    case TemperatureFault::OutOfRange:
        return QStringLiteral("out of range");
    case TemperatureFault::None:
    case TemperatureFault::Empty:
        break;
    }
    return {};
}

} // namespace

bool isAsciiDigits(const QString& text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), isAsciiDigit);
}

std::optional<int> minutesInRange(const QString& text, int lowest, int highest) {
    if (!isAsciiDigits(text)) {
        return std::nullopt;
    }
    bool fits = false;
    const qulonglong value = text.toULongLong(&fits);
    // A negative lowest bound would turn into a huge unsigned number, so 0 takes its place; the
    // highest bound must not be negative for the same reason.
    if (!fits || value < static_cast<qulonglong>(std::max(lowest, 0)) ||
        value > static_cast<qulonglong>(highest)) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

bool isGbkEncodable(const QString& text) {
    return gbkByteLength(text).has_value();
}

bool containsDoublePound(const QString& text) {
    return text.contains(QStringLiteral("##"));
}

PdfTextVerdict checkPdfText(const QString& text, int maxGbkBytes) {
    if (containsDoublePound(text)) {
        return PdfTextVerdict::DoublePound;
    }
    const std::optional<qsizetype> bytes = gbkByteLength(text);
    if (!bytes) {
        return PdfTextVerdict::Unencodable;
    }
    return *bytes > maxGbkBytes ? PdfTextVerdict::TooLong : PdfTextVerdict::Valid;
}

bool holdsOnlyPasswordCharacters(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() >= u' ' && c.unicode() <= u'~' && c != u';';
    });
}

PasswordVerdict checkPassword(const QString& text) {
    if (containsDoublePound(text)) {
        return PasswordVerdict::DoublePound;
    }
    if (!holdsOnlyPasswordCharacters(text)) {
        return PasswordVerdict::BadCharacter;
    }
    // The empty password must skip this test, since its trimmed form is empty too.
    if (!text.isEmpty() && text.trimmed().isEmpty()) {
        return PasswordVerdict::OnlySpaces;
    }
    // Only printable ASCII gets this far, so size() equals the number of characters.
    return text.size() > LEN_PASSWORD ? PasswordVerdict::TooLong : PasswordVerdict::Valid;
}

QString upperCasedColour(const QString& text) {
    return text.toUpper();
}

ColourVerdict checkTitleColour(const QString& upperCased) {
    if (characterCount(upperCased) != 6) {
        return ColourVerdict::WrongLength;
    }
    if (!std::all_of(upperCased.begin(), upperCased.end(), isHexDigit)) {
        return ColourVerdict::WrongCharacter;
    }
    return ColourVerdict::Valid;
}

TenthsReading readTenths(const QString& text) {
    if (text.isEmpty()) {
        return {TemperatureFault::Empty, std::nullopt};
    }
    const bool negative = text.startsWith(QLatin1Char('-'));
    const QString unsignedText = negative ? text.mid(1) : text;

    const qsizetype point = unsignedText.indexOf(QLatin1Char('.'));
    const QString integerPart = point < 0 ? unsignedText : unsignedText.left(point);
    if (!isAsciiDigits(integerPart)) {
        return {TemperatureFault::BadIntegerPart, std::nullopt};
    }
    // Without a point the digit is 0, so "5" reads as 50 tenths, while "5." leaves an empty part
    // that fails below.
    const QString decimalPart = point < 0 ? QStringLiteral("0") : unsignedText.mid(point + 1);
    if (decimalPart.size() > 1) {
        return {TemperatureFault::DecimalPartTooLong, std::nullopt};
    }
    if (decimalPart.isEmpty() || !isAsciiDigit(decimalPart.front())) {
        return {TemperatureFault::ConversionFailure, std::nullopt};
    }

    bool fits = false;
    const long long whole = integerPart.toLongLong(&fits);
    // A whole part this long is far outside the range; its tenths need not be formed.
    if (!fits || whole > 1'000'000'000LL) {
        return {TemperatureFault::OutOfRange, std::nullopt};
    }
    const long long magnitude = whole * 10 + decimalPart.front().digitValue();
    // The sign is applied last so that "-0.5" gives -5; negating the whole part alone would lose
    // it, as -0 is 0.
    const long long value = negative ? -magnitude : magnitude;
    if (value > maxTemperatureTenths || value < minTemperatureTenths) {
        // The value goes along with the fault, so the trace can show 701 for "70.1".
        return {TemperatureFault::OutOfRange, value};
    }
    return {TemperatureFault::None, value};
}

TemperatureEntry readTemperatureEntry(const QString& text, Trace& trace) {
    trace.line(QStringLiteral("temperature text: ") + text);
    const TenthsReading reading = readTenths(text);
    if (reading.value) {
        trace.line(QStringLiteral("temperature value: ") + QString::number(*reading.value));
    }
    switch (reading.fault) {
    case TemperatureFault::None:
        // The range check has passed, so the value lies within -300 to 700 and fits an int.
        return {static_cast<int>(*reading.value), false};
    case TemperatureFault::Empty:
        return {std::nullopt, false};
    default:
        trace.line(QStringLiteral("temperature rejected: ") + faultReason(reading.fault));
        return {std::nullopt, true};
    }
}

AlarmOrderVerdict checkAlarmOrder(const SETTINGDATA& data) {
    // An H1 flag other than 1, or one that does not read as a number, skips every comparison,
    // those for H2 and L2 included.
    if (data.h1enable.toWholeNumber() != 1) {
        return AlarmOrderVerdict::Valid;
    }
    // No value on either side makes the comparison fail.
    const auto above = [](const FieldValue& high, const FieldValue& low) {
        // Texts are compared as numbers: a humidity of "9" is not above "60", though it would sort
        // after it as text.
        const std::optional<long long> h = high.toWholeNumber();
        const std::optional<long long> l = low.toWholeNumber();
        return h && l && *h > *l;
    };
    if (!above(data.h1temp, data.l1temp)) {
        return AlarmOrderVerdict::TemperatureOrder;
    }
    if (!above(data.h1humi, data.l1humi)) {
        return AlarmOrderVerdict::HumidityOrder;
    }
    // The full order is H2 > H1 > L1 > L2, the outer two only when enabled: 300, 250, 50, 0
    // passes, and H2 at 250 fails if its flag is 1.
    if (data.h2enable.toWholeNumber() == 1 && !above(data.h2temp, data.h1temp)) {
        return AlarmOrderVerdict::TemperatureOrder;
    }
    if (data.l2enable.toWholeNumber() == 1 && !above(data.l1temp, data.l2temp)) {
        return AlarmOrderVerdict::TemperatureOrder;
    }
    return AlarmOrderVerdict::Valid;
}
