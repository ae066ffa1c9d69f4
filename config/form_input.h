#pragma once

#include "config/settings_record.h"

#include <QString>

// The form as the input check sees it: the texts of the entries, the positions of the lists
// (-1 for a list without a selection) and the states of the radio and check buttons.
struct FormInput {
    // The four pickers of one alarm rule: violation type and time.
    struct RulePicks {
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
    int h2enable = 0;
    int h1enable = 0;
    int l1enable = 0;
    int l2enable = 0;
    QString h2temp;
    QString h1temp;
    QString l1temp;
    QString h1humi;
    QString l1humi;
    QString l2temp;
    RulePicks h2;
    RulePicks h1;
    RulePicks l1;
    RulePicks l2;
    QString pdfTitleColor;
};

// A temperature in tenths of a degree as the form shows it, in degrees with one decimal
// ("25.5"); a value that is not a whole number as its text.
QString degreesText(const FieldValue& tenths);

// The form a record shows: each field in the text the form reload gives it (a temperature in
// degrees with one decimal, a duration in minutes, a list position as it is). A field the form
// could not show becomes a text the check rejects or a position of -1.
FormInput formInputFromRecord(const SETTINGDATA& record);
