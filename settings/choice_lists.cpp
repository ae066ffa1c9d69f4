/*
 * Builds the choice lists afresh on each call, so the translated entries follow what getString
 * returns at that moment.
 */
#include "settings/choice_lists.h"

#include "ui_text/language.h"

namespace {
QStringList twoDigitNumbers(int count) {
    QStringList entries;
    for (int i = 0; i < count; ++i) {
        // Padded with zeros to two digits, so 7 gives "07" and each entry's number equals its
        // position.
        entries.append(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    }
    return entries;
}
} // namespace

QStringList languageShowValue() {
    return {QStringLiteral("中文"), QStringLiteral("English"), QStringLiteral("русский язык")};
}

QStringList timeFormatShowValue() {
    return {getString("DDMMYY"), getString("YYMMDD"), getString("MMDDYY")};
}

QStringList violationType() {
    return {getString("CONTINUOUS"), getString("CUMULATIVE")};
}

QStringList HoursSelect() {
    return twoDigitNumbers(100);
}

QStringList M_SSelect() {
    return twoDigitNumbers(60);
}
