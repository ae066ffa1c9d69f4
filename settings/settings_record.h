#pragma once

#include "settings/field_value.h"

#include <QString>

// Length limits of the PDF texts, in bytes as GBK encodes them, and of the password in
// ASCII characters.
inline constexpr int LEN_COMPANY_NAME = 40;
inline constexpr int LEN_URL = 30;
inline constexpr int LEN_PDF_TITLE = 20;
inline constexpr int LEN_SHIPMENT_ID = 50;
inline constexpr int LEN_PASSWORD = 20;

// The whole logger configuration that the tool edits. Creating one gives the defaults.
class SETTINGDATA {
  public:
    // General fields.
    FieldValue tempStyle = 0;        // 0 = °C, 1 = °F
    FieldValue recordInterval = 10;  // minutes
    FieldValue startDelay = 30;      // minutes
    FieldValue startMode = 0;        // 0 = manual, 1 = timed
    FieldValue startTime = 0;        // start-time text, or 0 when no start time applies
    FieldValue timezone = 14;        // index into tzShowValue; 14 is "+0:00"
    FieldValue setKeyStopEnable = 0; // 1 = the stop button may stop a recording
    FieldValue pdfurl = QString();
    FieldValue pdfCompanyName = QString();
    FieldValue pdfTitle = QString();
    FieldValue pdfTitleColor = QString("223E7D");
    FieldValue pdfLanguage = 2;   // index into languageShowValue
    FieldValue pdfTimeformat = 0; // index into timeFormatShowValue
    FieldValue pdfshipmentID = QString();
    FieldValue pdfPassword = QString();

    // Alarm rule H2.
    FieldValue h2enable = 0;
    FieldValue h2temp = 0; // tenths of a degree
    FieldValue h2type = 0; // index into violationType
    FieldValue h2hour = 0;
    FieldValue h2minute = 0;
    FieldValue h2second = 0;

    // Alarm rule H1: the high limits the logger receives.
    FieldValue h1enable = 0;
    FieldValue h1temp = 0;
    FieldValue h1humi = 0; // percent relative humidity
    FieldValue h1type = 0;
    FieldValue h1hour = 0;
    FieldValue h1minute = 0;
    FieldValue h1second = 0;

    // Alarm rule L1: the low limits the logger receives.
    FieldValue l1enable = 0;
    FieldValue l1temp = 0;
    FieldValue l1humi = 0;
    FieldValue l1type = 0;
    FieldValue l1hour = 0;
    FieldValue l1minute = 0;
    FieldValue l1second = 0;

    // Alarm rule L2.
    FieldValue l2enable = 0;
    FieldValue l2temp = 0;
    FieldValue l2type = 0;
    FieldValue l2hour = 0;
    FieldValue l2minute = 0;
    FieldValue l2second = 0;

    bool operator==(const SETTINGDATA& other) const = default;
};
