/*
 * Turns rows of kSettingTable into text and into ordered lists of rows. Labels and range messages
 * come from the string table by tag, with translated English as the fallback. A value is taken
 * from the record through the row's member pointer and worded as the row's ShownAs says. The lists
 * hold pointers into the constant table, so they stay valid for the whole run and nobody frees
 * them.
 */
#include "settings/setting_table.h"

#include "settings/form_input.h"
#include "settings/time_zone_table.h"
#include "ui_text/language.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

QString choiceText(const SettingRow& row, const FieldValue& value) {
    const std::optional<long long> number = value.toWholeNumber();
    // An empty optional equals neither 0 nor 1, so text that is no number falls through and is
    // shown as it stands.
    if (number == 0 || number == 1) {
        return row.output.choices[static_cast<std::size_t>(*number)].toString();
    }
    return value.toText();
}

QString zoneText(const FieldValue& zone) {
    const std::optional<long long> index = zone.toWholeNumber();
    // The bounds check must come before at(), which requires a valid index; index 14, "+0:00",
    // gives "UTC+0:00".
    if (!index || *index < 0 || *index >= tzShowValue().size()) {
        return QStringLiteral("unknown");
    }
    return QStringLiteral("UTC") + tzShowValue().at(static_cast<qsizetype>(*index));
}

std::vector<const SettingRow*> rowsRankedBy(int SettingOutput::*rank,
                                            bool (*kept)(const SettingRow&)) {
    std::vector<const SettingRow*> rows;
    for (const SettingRow& row : kSettingTable) {
        if (kept(row)) {
            rows.push_back(&row);
        }
    }
    // Rows of equal rank keep their table order, because the sort is stable.
    std::stable_sort(rows.begin(), rows.end(), [rank](const SettingRow* a, const SettingRow* b) {
        return a->output.*rank < b->output.*rank;
    });
    return rows;
}

// The text of `tag`, or `english` translated for a tag the string table does not hold.
QString taggedText(const char* tag, const char* english) {
    const QString text = getString(QString::fromLatin1(tag));
    if (text.isEmpty() && english != nullptr) {
        return QCoreApplication::translate(translationContext, english);
    }
    return text;
}

} // namespace

QString settingLabel(const SettingRow& row) {
    return taggedText(row.control.labelTag, row.control.labelEnglish);
}

QString rangeMessage(const SettingRow& row) {
    return taggedText(row.range.errorTag, row.range.errorEnglish);
}

QString settingText(const SettingRow& row, const SETTINGDATA& record) {
    const FieldValue& value = record.*row.field;
    switch (row.output.shown) {
    case ShownAs::Choice:
        return choiceText(row, value);
    case ShownAs::Zone:
        return zoneText(value);
    case ShownAs::Degrees:
        return degreesText(value);
    case ShownAs::Text:
        break;
    }
    return value.toText();
}

std::vector<const SettingRow*> rowsByLine() {
    return rowsRankedBy(&SettingOutput::lineRank, [](const SettingRow&) { return true; });
}

std::vector<const SettingRow*> rowsByLogColumn() {
    // The PDF password has an empty logColumn, which keeps it out of the run log.
    return rowsRankedBy(&SettingOutput::logRank,
                        [](const SettingRow& row) { return !row.output.logColumn.isEmpty(); });
}

std::vector<const SettingRow*> rowsWithEntries() {
    std::vector<const SettingRow*> rows;
    for (const SettingRow& row : kSettingTable) {
        // Kind defaults to Placed, so a row is listed only if it names EntryFromRow.
        if (row.control.kind == SettingControl::Kind::EntryFromRow) {
            rows.push_back(&row);
        }
    }
    return rows;
}
