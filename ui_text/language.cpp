/*
 * Turns a tag into the text to display, in two steps: a scan of a fixed table finds the tag's
 * English text, and Qt's installed translators then turn that text into the current language. The
 * table is constant and no result is kept, so each call reflects the translators installed at that
 * moment. The context named in the table's rows and the one used for the lookup must stay the
 * same, or translations are not found and the English text appears instead.
 */
#include "ui_text/language.h"

#include <QCoreApplication>

// QT_TRANSLATE_NOOP leaves the plain English text in the row and marks it for Qt's lupdate, which
// reads the source and so needs the context written out as a literal. Rows are found by tag, so
// their order matters only if a tag occurs twice: the first one wins. The 60 texts and four blank
// rows fill the 64 places the header declares. A new text can take a blank row; simply dropping
// one would leave a row of null pointers, and getString reads the first character of the English
// text of any row it finds.
const std::array<LangRow, 64> LangData = {{
    {"TEMPERATURE", QT_TRANSLATE_NOOP("LangData", "Temperature")},
    {"STYLE_C", QT_TRANSLATE_NOOP("LangData", "°C")},
    {"STYLE_F", QT_TRANSLATE_NOOP("LangData", "°F")},
    {"DEVICE_ID", QT_TRANSLATE_NOOP("LangData", "Device ID")},
    {"REC_INTERVAL", QT_TRANSLATE_NOOP("LangData", "Recording Interval")},
    {"START_DELAY", QT_TRANSLATE_NOOP("LangData", "Start Delay")},
    {"MINUTE", QT_TRANSLATE_NOOP("LangData", "Min(s)")},
    {"DEVICE_TIME", QT_TRANSLATE_NOOP("LangData", "Device Time")},
    {"COMPUTER_TIME", QT_TRANSLATE_NOOP("LangData", "Local Computer Time")},
    {"TIME_ZONE", QT_TRANSLATE_NOOP("LangData", "Time Zone")},
    {"ENABLE_STOP_BUTTON", QT_TRANSLATE_NOOP("LangData", "Enable Stop Button")},
    {"START_MODE", QT_TRANSLATE_NOOP("LangData", "Start Mode")},
    {"START_KEY_MODE", QT_TRANSLATE_NOOP("LangData", "Manual")},
    {"START_TIMED_MODE", QT_TRANSLATE_NOOP("LangData", "Timed")},
    {"START_TIME", QT_TRANSLATE_NOOP("LangData", "Start Time")},
    {"ALARM_PARAMETER", QT_TRANSLATE_NOOP("LangData", "Alarm Parameter")},
    {"THRESHOLD", QT_TRANSLATE_NOOP("LangData", "Temperature (°C)")},
    {"THRESHOLD_HUMI", QT_TRANSLATE_NOOP("LangData", "Humidity (%)")},
    {"VIOLATION_TYPE", QT_TRANSLATE_NOOP("LangData", "Violation Type")},
    {"CUMULATIVE", QT_TRANSLATE_NOOP("LangData", "Cumulative")},
    {"CONTINUOUS", QT_TRANSLATE_NOOP("LangData", "Continuous")},
    {"VIOLATION_TIME", QT_TRANSLATE_NOOP("LangData", "Violation Time")},
    {"HIGHER", QT_TRANSLATE_NOOP("LangData", "Higher")},
    {"LOWER", QT_TRANSLATE_NOOP("LangData", "Lower")},
    {"RE_GENERATE_PDF", QT_TRANSLATE_NOOP("LangData", "Generate PDF")},
    {"LOAD_TEMPLATE", QT_TRANSLATE_NOOP("LangData", "Load Template")},
    {"SAVE_TEMPLATE", QT_TRANSLATE_NOOP("LangData", "Save Template")},
    {"READ_DEVICE_SETTINGS", QT_TRANSLATE_NOOP("LangData", "Read Device")},
    {"SAVE_TO_DEVICE", QT_TRANSLATE_NOOP("LangData", "Save to Device")},
    {"PDF_COMPANY_NAME", QT_TRANSLATE_NOOP("LangData", "PDF Company Name")},
    {"PDF_URL", QT_TRANSLATE_NOOP("LangData", "PDF URL")},
    {"PDF_TITLE_COLOR", QT_TRANSLATE_NOOP("LangData", "PDF Title Color")},
    {"PDF_TITLE", QT_TRANSLATE_NOOP("LangData", "PDF Title")},
    {"PDF_SHIPMENT_ID", QT_TRANSLATE_NOOP("LangData", "PDF Shipment ID")},
    {"PDF_LANGUAGE", QT_TRANSLATE_NOOP("LangData", "PDF Language")},
    {"PDF_TIME_FORMAT", QT_TRANSLATE_NOOP("LangData", "PDF Time Format")},
    {"YYMMDD", QT_TRANSLATE_NOOP("LangData", "YY-MM-DD")},
    {"MMDDYY", QT_TRANSLATE_NOOP("LangData", "MM-DD-YY")},
    {"DDMMYY", QT_TRANSLATE_NOOP("LangData", "DD-MM-YY")},
    {"SAVE_TEMPLATE_OK", QT_TRANSLATE_NOOP("LangData", "Template saved OK.")},
    {"SAVE_DEVICE_OK", QT_TRANSLATE_NOOP("LangData", "Setup device OK.")},
    {"READ_DEVICE_OK", QT_TRANSLATE_NOOP("LangData", "Read device OK.")},
    {"LOAD_TEMPLATE_OK", QT_TRANSLATE_NOOP("LangData", "Loaded template OK.")},
    {"PDF_PASSWORD", QT_TRANSLATE_NOOP("LangData", "PDF Password")},
    {"HINT", QT_TRANSLATE_NOOP("LangData", "Hint")},
    // The two ranges name exactly what the input checks accept.
    {"RECORD_INTERVAL_ERROR",
     QT_TRANSLATE_NOOP("LangData", "Recording interval range: 1~720 minutes.")},
    {"START_DELAY_ERROR", QT_TRANSLATE_NOOP("LangData", "Start delay range: 0~1440 minutes.")},
    {"NO_DOUBLE_POUND", QT_TRANSLATE_NOOP("LangData", "Parameters cannot contain ##.")},
    {"TOO_LONG", QT_TRANSLATE_NOOP("LangData", "Parameter is too long, maximum length:")},
    // Equal limits are rejected, so the rule reads "High Temp > Low Temp".
    {"TEMP_ERROR",
     QT_TRANSLATE_NOOP(
         "LangData",
         "The temperature threshold is not valid. \nMust be an integer or a decimal between -30 ~ "
         "70.\n  High Temp > Low Temp")},
    {"COLOR_FORMAT_ERROR",
     QT_TRANSLATE_NOOP("LangData", "Color data format error! \n Exp: FF9A23")},
    {"TEMPLATE_ERROR", QT_TRANSLATE_NOOP("LangData", "Template file data error!")},
    {"NO_DEVICE",
     QT_TRANSLATE_NOOP("LangData", "No device detected. Please confirm USB connection")},
    {"READ_DEVICE_ERROR", QT_TRANSLATE_NOOP("LangData", "Read device failed.")},
    {"SAVE_DEVICE_ERROR", QT_TRANSLATE_NOOP("LangData", "Setup device failed.")},
    {"DEVICE_STATE_ERROR", QT_TRANSLATE_NOOP("LangData", "Incorrect device status.")},
    {"INTERNAL_DATA_ERROR", QT_TRANSLATE_NOOP("LangData", "Internal data error!")},
    {"HUMI_ERROR", QT_TRANSLATE_NOOP("LangData", "Humidity data error!")},
    {"PASSWORD_WARNING",
     QT_TRANSLATE_NOOP(
         "LangData",
         "Pay attention! If you forget your password, you won't be able to open the PDF report!")},
    {"PASSWORD_INPUT_ERROR", QT_TRANSLATE_NOOP("LangData", "Input password character error")},
    {"", ""},
    {"", ""},
    {"", ""},
    {"", ""},
}};

namespace {

// The first row whose tag is `strTag` exactly; none when no row has it.
const LangRow* rowOf(const QString& strTag) {
    // A linear scan that compares whole tags, case included, so "style_c" finds nothing. An empty
    // tag does find a row: the first of the blank ones at the end. The pointer returned points
    // into the constant table and stays valid while the program runs.
    for (const LangRow& row : LangData) {
        if (strTag == QString::fromUtf8(row.tag)) {
            return &row;
        }
    }
    return nullptr;
}

} // namespace

// For example, "STYLE_C" finds the second row and gives "°C" when no translator changes it, while
// an unknown tag gives an empty string, with no error to tell the caller that the tag was
// mistyped.
QString getString(const QString& strTag) {
    const LangRow* row = rowOf(strTag);
    // The null test has to come first, since the second test reads through the pointer. The second
    // one catches the blank rows, so an empty tag gives an empty string without asking the
    // translators.
    if (row == nullptr || *row->english == '\0') {
        return {};
    }
    // The context and the English text together are the lookup key; the tag plays no part. Two
    // rows with the same English text would therefore share one translation.
    return QCoreApplication::translate(translationContext, row->english);
}
