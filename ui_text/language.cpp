#include "ui_text/language.h"

const std::array<LangRow, 64> LangData = {{
    {"TEMPERATURE", "Temperature", "Температура", "温度"},
    {"STYLE_C", "°C", "°C", "°C"},
    {"STYLE_F", "°F", "°F", "°F"},
    {"DEVICE_ID", "Device ID", "", ""},
    {"REC_INTERVAL", "Recording Interval", "", ""},
    {"START_DELAY", "Start Delay", "", ""},
    {"MINUTE", "Min(s)", "", ""},
    {"DEVICE_TIME", "Device Time", "", ""},
    {"COMPUTER_TIME", "Local Computer Time", "", ""},
    {"TIME_ZONE", "Time Zone", "", ""},
    {"ENABLE_STOP_BUTTON", "Enable Stop Button", "", ""},
    {"START_MODE", "Start Mode", "", ""},
    {"START_KEY_MODE", "Manual", "", ""},
    {"START_TIMED_MODE", "Timed", "", ""},
    {"START_TIME", "Start Time", "", ""},
    {"ALARM_PARAMETER", "Alarm Parameter", "", ""},
    {"THRESHOLD", "Temperature (°C)", "", ""},
    {"THRESHOLD_HUMI", "Humidity (%)", "", ""},
    {"VIOLATION_TYPE", "Violation Type", "", ""},
    {"CUMULATIVE", "Cumulative", "", ""},
    {"CONTINUOUS", "Continuous", "", ""},
    {"VIOLATION_TIME", "Violation Time", "", ""},
    {"HIGHER", "Higher", "", ""},
    {"LOWER", "Lower", "", ""},
    {"RE_GENERATE_PDF", "Generate PDF", "", ""},
    {"LOAD_TEMPLATE", "Load Template", "", ""},
    {"SAVE_TEMPLATE", "Save Template", "", ""},
    {"READ_DEVICE_SETTINGS", "Read Device", "", ""},
    {"SAVE_TO_DEVICE", "Save to Device", "", ""},
    {"PDF_COMPANY_NAME", "PDF Company Name", "", ""},
    {"PDF_URL", "PDF URL", "", ""},
    {"PDF_TITLE_COLOR", "PDF Title Color", "", ""},
    {"PDF_TITLE", "PDF Title", "", ""},
    {"PDF_SHIPMENT_ID", "PDF Shipment ID", "", ""},
    {"PDF_LANGUAGE", "PDF Language", "", ""},
    {"PDF_TIME_FORMAT", "PDF Time Format", "", ""},
    {"YYMMDD", "YY-MM-DD", "ГГ:ММ:ДД", "年-月-日"},
    {"MMDDYY", "MM-DD-YY", "", ""},
    {"DDMMYY", "DD-MM-YY", "", ""},
    {"SAVE_TEMPLATE_OK", "Template saved OK.", "", ""},
    {"SAVE_DEVICE_OK", "Setup device OK.", "", ""},
    {"READ_DEVICE_OK", "Read device OK.", "", ""},
    {"LOAD_TEMPLATE_OK", "Loaded template OK.", "", ""},
    {"PDF_PASSWORD", "PDF Password", "", ""},
    {"HINT", "Hint", "", ""},
    // The two ranges name exactly what the input checks accept.
    {"RECORD_INTERVAL_ERROR", "Recording interval range: 1~720 minutes.", "", ""},
    {"START_DELAY_ERROR", "Start delay range: 0~1440 minutes.", "", ""},
    {"NO_DOUBLE_POUND", "Parameters cannot contain ##.", "", ""},
    {"TOO_LONG", "Parameter is too long, maximum length:", "", ""},
    // Equal limits are rejected, so the rule reads "High Temp > Low Temp".
    {"TEMP_ERROR",
     "The temperature threshold is not valid. \nMust be an integer or a decimal between -30 ~ "
     "70.\n  High Temp > Low Temp",
     "Неправильно установлены параметры температурных порогов!\nЗначения могут быть целыми или "
     "десятичными в пределах  от -30 °C до + 60 °C.\nH2 > H1 > L1 > L2",
     "温度阈值不正确\n必须是-30~70°C之间的整数或一位小数\nH2 > H1 > L1 > L2"},
    {"COLOR_FORMAT_ERROR", "Color data format error! \n Exp: FF9A23",
     "Неверный формат цвета\nПример:  #223E7D", "颜色格式错误\n例如：FF9A23"},
    {"TEMPLATE_ERROR", "Template file data error!", "", ""},
    {"NO_DEVICE", "No device detected. Please confirm USB connection", "", ""},
    {"READ_DEVICE_ERROR", "Read device failed.", "", ""},
    {"SAVE_DEVICE_ERROR", "Setup device failed.", "", ""},
    {"DEVICE_STATE_ERROR", "Incorrect device status.", "", ""},
    {"INTERNAL_DATA_ERROR", "Internal data error!", "Internal data error!", "内部错误"},
    {"HUMI_ERROR", "Humidity data error!", "Humidity data error!", "湿度数据错误"},
    {"PASSWORD_WARNING",
     "Pay attention! If you forget your password, you won't be able to open the PDF report!", "",
     ""},
    {"PASSWORD_INPUT_ERROR", "Input password character error", "", ""},
    {"", "", "", ""},
    {"", "", "", ""},
    {"", "", "", ""},
    {"", "", "", ""},
}};

namespace {
const char* column(const LangRow& row, int language) {
    switch (language) {
    case English:
        return row.english;
    case Russian:
        return row.russian;
    case Chinese:
        return row.chinese;
    default:
        return nullptr;
    }
}
} // namespace

QString getString(const QString& strTag, int language) {
    for (const LangRow& row : LangData) {
        if (strTag != QString::fromUtf8(row.tag)) {
            continue;
        }
        const char* text = column(row, language);
        if (text == nullptr) {
            return strTag;
        }
        if (*text == '\0') {
            text = row.english;
        }
        return QString::fromUtf8(text);
    }
    return {};
}

QString getString(const QString& strTag) {
    return getString(strTag, currentLanguage);
}
