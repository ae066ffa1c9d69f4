#pragma once

#include "settings/setting_table.h"
#include "settings/settings_record.h"

#include <QString>
#include <array>
#include <utility>
#include <vector>

// The form as the input check sees it: the texts of the entries, the positions of the lists
// (-1 for a list without a selection) and the states of the radio and check buttons.
struct FormInput {
    // One alarm rule as the form holds it: its flag, its limits and the four pickers of its
    // violation type and time. A rule without a humidity limit leaves `humi` empty.
    struct Rule {
        int enable = 0;
        QString temp;
        QString humi;
        int type = 0;
        int hour = 0;
        int minute = 0;
        int second = 0;
    };

    int tempStyle = 0;
    QString recordInterval;
    QString startDelay;
    int startMode = 0;
    QString startTime;
    int timezone = -1;
    int keyStopEnable = 0;
    QString pdfCompanyName;
    QString pdfUrl;
    QString pdfTitle;
    QString pdfShipmentId;
    int pdfLanguage = -1;
    int pdfTimeformat = -1;
    QString pdfPassword;
    std::array<Rule, 4> rules; // in the order of alarmRules: H2, H1, L1, L2
    QString pdfTitleColor;
    // The texts of the entries that the window makes from the settings' rows, in the table's
    // order.
    std::vector<std::pair<const SettingRow*, QString>> settingEntries;
};

// The text an entry made from `row` shows for the record's value: a temperature in degrees
// with one decimal, anything else as its text.
QString entryText(const SettingRow& row, const SETTINGDATA& record);

// A temperature in tenths of a degree as the form shows it, in degrees with one decimal
// ("25.5"); a value that is not a whole number as its text.
QString degreesText(const FieldValue& tenths);

// The form a record shows: each field in the text the form reload gives it (a temperature in
// degrees with one decimal, a duration in minutes, a list position as it is). A field the form
// could not show becomes a text the check rejects or a position of -1.
FormInput formInputFromRecord(const SETTINGDATA& record);

// The form as its controls hold it: `shown` keeps, in the field each control shows, the text
// of an entry and the position of a list, a radio pair or a flag; `settingEntries` are the
// texts of the entries made from rows.
FormInput formInputFromControls(const SETTINGDATA& shown,
                                std::vector<std::pair<const SettingRow*, QString>> settingEntries);
