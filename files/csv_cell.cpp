/*
 * Builds a cell in two steps: the guard against formulas comes first, the quoting second. A number
 * cell passes by both when it matches a strict decimal pattern, and takes the text way otherwise.
 */
#include "files/csv_cell.h"

#include <QRegularExpression>

namespace {

bool startsLikeAFormula(const QString& text) {
    if (text.isEmpty()) {
        return false;
    }
    const QChar first = text.front();
    return first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' ||
           first == u'\r';
}

// A sign is allowed, so "-5.5" stays a number although it begins like a formula; "1e5", ".5" and
// "5." do not match and go the text way.
bool isPlainNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+(\\.[0-9]+)?$"));
    return number.match(text).hasMatch();
}

QString quotedWhereNeeded(const QString& cell) {
    const bool needsQuotes =
        cell.contains(u',') || cell.contains(u'"') || cell.contains(u'\n') || cell.contains(u'\r');
    if (!needsQuotes) {
        return cell;
    }
    return u'"' + QString(cell).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

} // namespace

QString csvTextCell(const QString& text) {
    // The apostrophe is put on before the quoting, so it ends up inside the quotes: =A1,B1 becomes
    // "'=A1,B1".
    return quotedWhereNeeded(startsLikeAFormula(text) ? u'\'' + text : text);
}

QString csvNumberCell(const QString& number) {
    return isPlainNumber(number) ? number : csvTextCell(number);
}
