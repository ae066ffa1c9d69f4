/*
 * Checks the form's values one after another and writes those that pass into the caller's record.
 * One run goes through the fixed fields in a set order, then the entries made from setting rows; a
 * store step that fails records the rejection and returns false, which ends the run at once. The
 * rules themselves come from elsewhere, and this code picks the message and focus move for each
 * verdict. Later steps read what earlier ones stored, so the flags and limits must be in the
 * record before their order is tested.
 */
#include "settings/input_check.h"

#include "seams/trace.h"
#include "settings/alarm_rules.h"
#include "settings/input_rules.h"
#include "ui_text/language.h"

#include <QCoreApplication>

namespace {

QString labelled(const char* labelTag, const QString& rule) {
    return getString(labelTag) + QLatin1Char('\n') + rule;
}

QString tooLong(const char* labelTag, int limit) {
    return labelled(labelTag, getString("TOO_LONG") + QString::number(limit));
}

// One run of the check over a form.
class InputCheck {
  public:
    InputCheck(const FormInput& form, SETTINGDATA& data, Trace& trace)
        : form_(form), data_(data), trace_(trace) {}

    // An empty result means the whole form passed. After a rejection the record can hold a mix of
    // new and old values, so a caller that needs the old ones must keep its own copy first.
    std::optional<InputRejection> run() {
        data_.tempStyle = form_.tempStyle;
        if (!storeDuration(form_.recordInterval, settingRow(LoggerSetting::RecordInterval),
                           InputField::RecordInterval) ||
            !storeDuration(form_.startDelay, settingRow(LoggerSetting::StartDelay),
                           InputField::StartDelay)) {
            return rejection_;
        }
        storeStartMode();
        data_.timezone = form_.timezone;
        data_.setKeyStopEnable = form_.keyStopEnable;
        if (!storePdfText(form_.pdfCompanyName, "PDF_COMPANY_NAME", LEN_COMPANY_NAME,
                          InputField::PdfCompanyName, data_.pdfCompanyName) ||
            !storePdfText(form_.pdfUrl, "PDF_URL", LEN_URL, InputField::PdfUrl, data_.pdfurl) ||
            !storePdfText(form_.pdfTitle, "PDF_TITLE", LEN_PDF_TITLE, InputField::PdfTitle,
                          data_.pdfTitle) ||
            !storePdfText(form_.pdfShipmentId, "PDF_SHIPMENT_ID", LEN_SHIPMENT_ID,
                          InputField::PdfShipmentId, data_.pdfshipmentID)) {
            return rejection_;
        }
        data_.pdfLanguage = form_.pdfLanguage;
        data_.pdfTimeformat = form_.pdfTimeformat;
        if (!storePassword()) {
            return rejection_;
        }
        // The flags go in before the limits are compared because checkLimitOrder() reads them back
        // from the record to decide which rules to compare.
        storeRuleFlags();
        // The order is compared only once all four temperatures have passed; otherwise new limits
        // would be measured against old ones.
        if (!storeLimits() || !checkLimitOrder()) {
            return rejection_;
        }
        storeViolationTimesAndTypes();
        if (!storeTitleColour()) {
            return rejection_;
        }
        for (const auto& [row, text] : form_.settingEntries) {
            // The assignment is the condition: a passing entry leaves rejection_ empty, so the
            // final return reports success.
            if ((rejection_ = checkSettingEntry(*row, text, data_, trace_))) {
                return rejection_;
            }
        }
        return rejection_;
    }

  private:
    // Returns false so that a store step can record its rejection and fail in one statement.
    bool reject(InputField field, const QString& message,
                FocusMove focus = FocusMove::AfterMessage) {
        rejection_ = InputRejection{field, message, focus};
        return false;
    }

    // A duration in the range of its row, into the row's field.
    bool storeDuration(const QString& text, const SettingRow& row, InputField field) {
        // With a row range of 1 to 720, "720" is stored as the number 720, while "721", "+5" and
        // an empty text are rejected.
        const std::optional<int> minutes =
            minutesInRange(text, row.range.lowest, row.range.highest);
        if (!minutes) {
            return reject(field, rangeMessage(row));
        }
        data_.*row.field = *minutes;
        return true;
    }

    void storeStartMode() {
        data_.startMode = form_.startMode;
        if (form_.startMode == 1) {
            data_.startTime = form_.startTime;
        } else {
            // Any mode but 1 replaces an earlier start time by the number 0, so no old time stays
            // in the record.
            data_.startTime = 0;
        }
    }

    bool storePdfText(const QString& text, const char* labelTag, int maxGbkBytes, InputField field,
                      FieldValue& target) {
        // The limit counts GBK bytes, not characters: two Chinese characters and one ASCII letter
        // take 5 bytes.
        switch (checkPdfText(text, maxGbkBytes)) {
        case PdfTextVerdict::DoublePound:
            return reject(field, labelled(labelTag, getString("NO_DOUBLE_POUND")));
        case PdfTextVerdict::Unencodable:
            return reject(field, labelled(labelTag, QString::fromUtf8(unusableCharactersText)));
        case PdfTextVerdict::TooLong:
            return reject(field, tooLong(labelTag, maxGbkBytes));
        case PdfTextVerdict::Valid:
            break;
        }
        target = text;
        return true;
    }

    bool storePassword() {
        const QString& text = form_.pdfPassword;
        switch (checkPassword(text)) {
        case PasswordVerdict::DoublePound:
            return reject(InputField::PdfPassword,
                          labelled("PDF_PASSWORD", getString("NO_DOUBLE_POUND")));
        case PasswordVerdict::BadCharacter:
            // This message stands without the field's label, unlike the other password messages.
            return reject(InputField::PdfPassword, getString("PASSWORD_INPUT_ERROR"));
        case PasswordVerdict::OnlySpaces:
            return reject(
                InputField::PdfPassword,
                labelled("PDF_PASSWORD", QCoreApplication::translate(
                                             "InputCheck", "A password of spaces alone cannot be "
                                                           "used; an empty field clears the "
                                                           "password.")));
        case PasswordVerdict::TooLong:
            return reject(InputField::PdfPassword, tooLong("PDF_PASSWORD", LEN_PASSWORD));
        case PasswordVerdict::Valid:
            break;
        }
        data_.pdfPassword = text;
        return true;
    }

    void storeRuleFlags() {
        for (std::size_t i = 0; i < alarmRules.size(); ++i) {
            data_.*alarmRules[i].enable = form_.rules[i].enable;
        }
    }

    // The temperatures of H2, H1 and L1, the humidity texts as typed, then the temperature
    // of L2: each stored as soon as it passes.
    bool storeLimits() {
        const std::size_t last = alarmRules.size() - 1;
        // Stops before the last rule, L2, whose temperature is read after the humidities: a bad L2
        // text therefore leaves the humidities already rewritten, while a bad H2, H1 or L1 text
        // leaves them alone.
        for (std::size_t i = 0; i < last; ++i) {
            if (!storeTemperature(i)) {
                return false;
            }
        }
        for (std::size_t i = 0; i < alarmRules.size(); ++i) {
            if (alarmRules[i].hasHumidity()) {
                // Stored without a check here; an H1 or L1 text that is not a whole number is
                // caught by checkLimitOrder(), and only while the H1 flag is 1.
                data_.*alarmRules[i].humi = form_.rules[i].humi;
            }
        }
        return storeTemperature(last);
    }

    // The temperature of rule `index`; an empty text fails with the focus move alone,
    // without a message.
    bool storeTemperature(std::size_t index) {
        const AlarmRule& rule = alarmRules[index];
        const TemperatureEntry entry = readTemperatureEntry(form_.rules[index].temp, trace_);
        if (!entry.tenths) {
            // An empty message still stops the run; it only means that the user is told nothing.
            return reject(rule.temperatureField, entry.warn ? getString("TEMP_ERROR") : QString());
        }
        // The record keeps tenths: "25.5" is stored as 255.
        data_.*rule.temp = *entry.tenths;
        return true;
    }

    // Compares the limits just stored; the focus stays where it is.
    bool checkLimitOrder() {
        switch (checkAlarmOrder(data_)) {
        case AlarmOrderVerdict::TemperatureOrder:
            return reject(InputField::LimitOrder, getString("TEMP_ERROR"), FocusMove::None);
        case AlarmOrderVerdict::HumidityOrder:
            return reject(InputField::LimitOrder, getString("HUMI_ERROR"), FocusMove::None);
        case AlarmOrderVerdict::Valid:
            break;
        }
        return true;
    }

    // For each rule: hour, minute, second, then the violation type.
    void storeViolationTimesAndTypes() {
        for (std::size_t i = 0; i < alarmRules.size(); ++i) {
            const AlarmRule& rule = alarmRules[i];
            const FormInput::Rule& picks = form_.rules[i];
            data_.*rule.hour = picks.hour;
            data_.*rule.minute = picks.minute;
            data_.*rule.second = picks.second;
            data_.*rule.type = picks.type;
        }
    }

    // A wrong length moves the focus before its message; a wrong character leaves the focus.
    bool storeTitleColour() {
        // Upper-cased before the check because the check accepts only A to F as letters: "ff8000"
        // passes and is stored as "FF8000".
        const QString colour = upperCasedColour(form_.pdfTitleColor);
        switch (checkTitleColour(colour)) {
        case ColourVerdict::WrongLength:
            return reject(InputField::PdfTitleColor, getString("COLOR_FORMAT_ERROR"),
                          FocusMove::BeforeMessage);
        case ColourVerdict::WrongCharacter:
            trace_.line(QStringLiteral("title colour not valid: ") + colour);
            return reject(InputField::PdfTitleColor, getString("COLOR_FORMAT_ERROR"),
                          FocusMove::None);
        case ColourVerdict::Valid:
            break;
        }
        data_.pdfTitleColor = colour;
        return true;
    }

    // The form, record and trace are borrowed, so they must outlive the run.
    const FormInput& form_;
    SETTINGDATA& data_;
    Trace& trace_;
    std::optional<InputRejection> rejection_;
};

} // namespace

std::optional<InputRejection> checkFormInput(const FormInput& form, SETTINGDATA& record,
                                             Trace& trace) {
    return InputCheck(form, record, trace).run();
}

std::optional<InputRejection> checkSettingEntry(const SettingRow& row, const QString& text,
                                                SETTINGDATA& record, Trace& trace) {
    FieldValue& field = record.*row.field;
    // An error tag on the range marks a whole-number row. It is tested first, so a row with both a
    // tag and degrees is read as a whole number.
    if (row.range.errorTag != nullptr) {
        const std::optional<int> number = minutesInRange(text, row.range.lowest, row.range.highest);
        if (!number) {
            // The row goes along because SettingEntry alone does not tell which entry failed.
            return InputRejection{InputField::SettingEntry, rangeMessage(row),
                                  FocusMove::AfterMessage, &row};
        }
        field = *number;
        return std::nullopt;
    }
    if (row.output.shown == ShownAs::Degrees) {
        const TemperatureEntry entry = readTemperatureEntry(text, trace);
        if (!entry.tenths) {
            return InputRejection{InputField::SettingEntry,
                                  entry.warn ? getString("TEMP_ERROR") : QString(),
                                  FocusMove::AfterMessage, &row};
        }
        field = *entry.tenths;
        return std::nullopt;
    }
    // Neither kind applies, so the text is stored as typed, an empty one included.
    field = text;
    return std::nullopt;
}
