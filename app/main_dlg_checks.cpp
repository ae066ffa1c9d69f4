// The input check: the form's controls into the settings record, field by field, stopping at
// the first value that does not pass.
#include "app/main_dlg.h"
#include "config/input_rules.h"
#include "seams/dialogs.h"
#include "seams/trace.h"
#include "ui_text/language.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// One run of the check over the window's controls. Each step stores its value as soon as it
// passes, so a rejection leaves the earlier fields rewritten and the later ones as they were.
class InputCheck {
  public:
    InputCheck(MainDlg& dlg, SETTINGDATA& data, Dialogs& dialogs, Trace& trace)
        : dlg_(dlg), data_(data), dialogs_(dialogs), trace_(trace) {}

    bool run() {
        data_.tempStyle = dlg_.temperatureStyle.get();
        if (!storeDuration(dlg_.recIntervalEntry, minRecordInterval, maxRecordInterval,
                           "RECORD_INTERVAL_ERROR", data_.recordInterval) ||
            !storeDuration(dlg_.startDelayEntry, minStartDelay, maxStartDelay, "START_DELAY_ERROR",
                           data_.startDelay)) {
            return false;
        }
        storeStartMode();
        data_.timezone = dlg_.timezoneDrop->currentIndex();
        data_.setKeyStopEnable = dlg_.chbtKeyStopEnable.get();
        if (!storePdfText(dlg_.pdfCompanyEntry, "PDF_COMPANY_NAME", LEN_COMPANY_NAME,
                          data_.pdfCompanyName) ||
            !storePdfText(dlg_.pdfURLEntry, "PDF_URL", LEN_URL, data_.pdfurl) ||
            !storePdfText(dlg_.pdfTitleEntry, "PDF_TITLE", LEN_PDF_TITLE, data_.pdfTitle) ||
            !storePdfText(dlg_.pdfShipmentIDEntry, "PDF_SHIPMENT_ID", LEN_SHIPMENT_ID,
                          data_.pdfshipmentID)) {
            return false;
        }
        data_.pdfLanguage = dlg_.languageDrop->currentIndex();
        data_.pdfTimeformat = dlg_.timeFormateDrop->currentIndex();
        if (!storePassword()) {
            return false;
        }
        storeRuleFlags();
        if (!storeTemperature(dlg_.h2Entry, data_.h2temp) ||
            !storeTemperature(dlg_.h1Entry, data_.h1temp) ||
            !storeTemperature(dlg_.l1Entry, data_.l1temp)) {
            return false;
        }
        data_.h1humi = dlg_.h1HumiEntry->text();
        data_.l1humi = dlg_.l1HumiEntry->text();
        if (!storeTemperature(dlg_.l2Entry, data_.l2temp) || !checkLimitOrder()) {
            return false;
        }
        storeViolationTimesAndTypes();
        return storeTitleColour();
    }

  private:
    void showHint(const QString& text) { dialogs_.showError(getString("HINT"), text); }

    // The keyboard focus to `field`, and the window raised and made active even when another
    // window is active.
    static void moveFocusTo(QWidget* field) {
        field->setFocus(Qt::OtherFocusReason);
        QWidget* window = field->window();
        window->raise();
        window->activateWindow();
    }

    bool reject(const QString& text, QWidget* field) {
        showHint(text);
        moveFocusTo(field);
        return false;
    }

    static QString labelled(const char* labelTag, const QString& rule) {
        return getString(labelTag) + QLatin1Char('\n') + rule;
    }

    static QString tooLong(const char* labelTag, int limit) {
        return labelled(labelTag, getString("TOO_LONG") + QString::number(limit));
    }

    bool storeDuration(QLineEdit* entry, int lowest, int highest, const char* errorTag,
                       FieldValue& field) {
        const std::optional<int> minutes = minutesInRange(entry->text(), lowest, highest);
        if (!minutes) {
            return reject(getString(errorTag), entry);
        }
        field = *minutes;
        return true;
    }

    void storeStartMode() {
        const int mode = dlg_.startMode.get();
        data_.startMode = mode;
        if (mode == 1) {
            data_.startTime = dlg_.startTimeEntry->text();
        } else {
            data_.startTime = 0;
        }
    }

    bool storePdfText(QLineEdit* entry, const char* labelTag, int maxGbkBytes, FieldValue& field) {
        const QString text = entry->text();
        switch (checkPdfText(text, maxGbkBytes)) {
        case PdfTextVerdict::DoublePound:
            return reject(labelled(labelTag, getString("NO_DOUBLE_POUND")), entry);
        case PdfTextVerdict::Unencodable:
            return reject(labelled(labelTag, QString::fromUtf8(unusableCharactersText)), entry);
        case PdfTextVerdict::TooLong:
            return reject(tooLong(labelTag, maxGbkBytes), entry);
        case PdfTextVerdict::Valid:
            break;
        }
        field = text;
        return true;
    }

    bool storePassword() {
        QLineEdit* entry = dlg_.pdfPasswordEntry;
        const QString text = entry->text();
        switch (checkPassword(text)) {
        case PasswordVerdict::DoublePound:
            return reject(labelled("PDF_PASSWORD", getString("NO_DOUBLE_POUND")), entry);
        case PasswordVerdict::NotAscii:
            return reject(getString("PASSWORD_INPUT_ERROR"), entry);
        case PasswordVerdict::TooLong:
            return reject(tooLong("PDF_PASSWORD", LEN_PASSWORD), entry);
        case PasswordVerdict::Valid:
            break;
        }
        data_.pdfPassword = text;
        return true;
    }

    void storeRuleFlags() {
        data_.h2enable = dlg_.chbth2.get();
        data_.h1enable = dlg_.chbth1.get();
        data_.l1enable = dlg_.chbtl1.get();
        data_.l2enable = dlg_.chbtl2.get();
    }

    // The parser shows its own box; an empty entry fails with the focus move alone.
    bool storeTemperature(QLineEdit* entry, FieldValue& field) {
        const std::optional<int> tenths = str2digit(entry->text(), trace_, dialogs_);
        if (!tenths) {
            moveFocusTo(entry);
            return false;
        }
        field = *tenths;
        return true;
    }

    // Compares the limits just stored; the focus stays where it is.
    bool checkLimitOrder() {
        switch (checkAlarmOrder(data_)) {
        case AlarmOrderVerdict::TemperatureOrder:
            showHint(getString("TEMP_ERROR"));
            return false;
        case AlarmOrderVerdict::HumidityOrder:
            showHint(getString("HUMI_ERROR"));
            return false;
        case AlarmOrderVerdict::Valid:
            break;
        }
        return true;
    }

    static void storeRule(QComboBox* hour, QComboBox* minute, QComboBox* second, QComboBox* type,
                          FieldValue& hourField, FieldValue& minuteField, FieldValue& secondField,
                          FieldValue& typeField) {
        hourField = hour->currentIndex();
        minuteField = minute->currentIndex();
        secondField = second->currentIndex();
        typeField = type->currentIndex();
    }

    void storeViolationTimesAndTypes() {
        storeRule(dlg_.h2HourDrop, dlg_.h2MinuteDrop, dlg_.h2SecondDrop, dlg_.h2Drop, data_.h2hour,
                  data_.h2minute, data_.h2second, data_.h2type);
        storeRule(dlg_.h1HourDrop, dlg_.h1MinuteDrop, dlg_.h1SecondDrop, dlg_.h1Drop, data_.h1hour,
                  data_.h1minute, data_.h1second, data_.h1type);
        storeRule(dlg_.l1HourDrop, dlg_.l1MinuteDrop, dlg_.l1SecondDrop, dlg_.l1Drop, data_.l1hour,
                  data_.l1minute, data_.l1second, data_.l1type);
        storeRule(dlg_.l2HourDrop, dlg_.l2MinuteDrop, dlg_.l2SecondDrop, dlg_.l2Drop, data_.l2hour,
                  data_.l2minute, data_.l2second, data_.l2type);
    }

    // A wrong length moves the focus before its box; a wrong character leaves the focus.
    bool storeTitleColour() {
        QLineEdit* entry = dlg_.pdfTitleColorEntry;
        const QString colour = upperCasedColour(entry->text());
        switch (checkTitleColour(colour)) {
        case ColourVerdict::WrongLength:
            moveFocusTo(entry);
            showHint(getString("COLOR_FORMAT_ERROR"));
            return false;
        case ColourVerdict::WrongCharacter:
            trace_.line(QStringLiteral("title colour not valid: ") + colour);
            showHint(getString("COLOR_FORMAT_ERROR"));
            return false;
        case ColourVerdict::Valid:
            break;
        }
        data_.pdfTitleColor = colour;
        return true;
    }

    MainDlg& dlg_;
    SETTINGDATA& data_;
    Dialogs& dialogs_;
    Trace& trace_;
};

} // namespace

bool MainDlg::checkInputData() {
    return InputCheck(*this, ctx_.settingData, ctx_.dialogs, ctx_.trace).run();
}
