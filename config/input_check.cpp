/*
 * Moves the values of a filled-in form into the settings record, stopping at the first one that
 * breaks a rule. checkFormInput() builds one InputCheck and calls run(), whose store steps either
 * write to the record or fill rejection_ through reject(). The rules themselves come from the
 * input_rules functions; this code picks the message, the field to blame and the focus move for
 * their verdicts. The record is written as the checks proceed, so after a rejection it already
 * holds the values stored before the failing step.
 */
#include "config/input_check.h"

#include "config/input_rules.h"
#include "seams/trace.h"
#include "ui_text/language.h"

namespace {

// Puts the field's label on a line of its own above the rule that was broken.
QString labelled(const char* labelTag, const QString& rule) {
    return getString(labelTag) + QLatin1Char('\n') + rule;
}

// The number follows the TOO_LONG text directly: a limit of 30 gives the label, a line break, then
// that text ending in "30".
QString tooLong(const char* labelTag, int limit) {
    return labelled(labelTag, getString("TOO_LONG") + QString::number(limit));
}

// One run of the check over a form.
class InputCheck {
  public:
    InputCheck(const FormInput& form, SETTINGDATA& data, Trace& trace)
        : form_(form), data_(data), trace_(trace) {}

    // The order of the steps decides which of several wrong fields is reported, since the first
    // rejection ends the run. The || chains also stop at the first step that returns false, so
    // later fields of a chain are not stored.
    std::optional<InputRejection> run() {
        data_.tempStyle = form_.tempStyle;
        if (!storeDuration(form_.recordInterval, minRecordInterval, maxRecordInterval,
                           "RECORD_INTERVAL_ERROR", InputField::RecordInterval,
                           data_.recordInterval) ||
            !storeDuration(form_.startDelay, minStartDelay, maxStartDelay, "START_DELAY_ERROR",
                           InputField::StartDelay, data_.startDelay)) {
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
        storeRuleFlags();
        if (!storeTemperature(form_.h2temp, InputField::H2Temp, data_.h2temp) ||
            !storeTemperature(form_.h1temp, InputField::H1Temp, data_.h1temp) ||
            !storeTemperature(form_.l1temp, InputField::L1Temp, data_.l1temp)) {
            return rejection_;
        }
        data_.h1humi = form_.h1humi;
        data_.l1humi = form_.l1humi;
        // The order check reads the record and not the form, so it must come after the four
        // temperatures and both humidity limits are stored. When the last temperature is rejected,
        // it does not run.
        if (!storeTemperature(form_.l2temp, InputField::L2Temp, data_.l2temp) ||
            !checkLimitOrder()) {
            return rejection_;
        }
        storeViolationTimesAndTypes();
        // The result can be dropped here because this is the last step: rejection_ is returned
        // either way, and it is still empty when the colour passed.
        storeTitleColour();
        return rejection_;
    }

  private:
    // Returns false in every case, so that a store step can record the rejection and report
    // failure in one return statement.
    bool reject(InputField field, const QString& message,
                FocusMove focus = FocusMove::AfterMessage) {
        rejection_ = InputRejection{field, message, focus};
        return false;
    }

    bool storeDuration(const QString& text, int lowest, int highest, const char* errorTag,
                       InputField field, FieldValue& target) {
        const std::optional<int> minutes = minutesInRange(text, lowest, highest);
        // Tests whether there is a number, not its value, so a duration of 0 passes when the range
        // allows it. On a rejection the target keeps its old value.
        if (!minutes) {
            return reject(field, getString(errorTag));
        }
        target = *minutes;
        return true;
    }

    void storeStartMode() {
        data_.startMode = form_.startMode;
        if (form_.startMode == 1) {
            data_.startTime = form_.startTime;
        } else {
            // Any other start mode resets the time to 0, so a start time left in the record from
            // before does not survive.
            data_.startTime = 0;
        }
    }

    bool storePdfText(const QString& text, const char* labelTag, int maxGbkBytes, InputField field,
                      FieldValue& target) {
        // There is no default case: a verdict without a case of its own would leave the switch and
        // be stored as if valid. A new verdict therefore needs a case here. The same holds for the
        // other switches of this class.
        switch (checkPdfText(text, maxGbkBytes)) {
        case PdfTextVerdict::DoublePound:
            return reject(field, labelled(labelTag, getString("NO_DOUBLE_POUND")));
        case PdfTextVerdict::Unencodable:
            return reject(field, labelled(labelTag, QString::fromUtf8(unusableCharactersText)));
        case PdfTextVerdict::TooLong:
            // The limit shown to the user is the one handed to the check, so the two cannot drift
            // apart.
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
        // This message stands without the field label that the two other password messages carry.
        case PasswordVerdict::NotAscii:
            return reject(InputField::PdfPassword, getString("PASSWORD_INPUT_ERROR"));
        case PasswordVerdict::TooLong:
            // checkPassword() takes no limit as an argument, so the number named here has to stay
            // equal to the one it applies.
            return reject(InputField::PdfPassword, tooLong("PDF_PASSWORD", LEN_PASSWORD));
        case PasswordVerdict::Valid:
            break;
        }
        data_.pdfPassword = text;
        return true;
    }

    // The flags are copied as they are; no step of the run can reject them.
    void storeRuleFlags() {
        data_.h2enable = form_.h2enable;
        data_.h1enable = form_.h1enable;
        data_.l1enable = form_.l1enable;
        data_.l2enable = form_.l2enable;
    }

    // An empty text fails with the focus move alone, without a message.
    bool storeTemperature(const QString& text, InputField field, FieldValue& target) {
        const TemperatureEntry entry = readTemperatureEntry(text, trace_);
        // Only the presence of a number counts, so a temperature of 0 is accepted.
        if (!entry.tenths) {
            return reject(field, entry.warn ? getString("TEMP_ERROR") : QString());
        }
        target = *entry.tenths;
        return true;
    }

    // Compares the limits just stored; the focus stays where it is.
    bool checkLimitOrder() {
        // The limits are already in the record at this point and stay there when their order is
        // refused.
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

    // The four targets have the same type, so the compiler does not notice swapped arguments: the
    // order is hour, minute, second, type.
    static void storeRule(const FormInput::RulePicks& picks, FieldValue& hour, FieldValue& minute,
                          FieldValue& second, FieldValue& type) {
        hour = picks.hour;
        minute = picks.minute;
        second = picks.second;
        type = picks.type;
    }

    void storeViolationTimesAndTypes() {
        storeRule(form_.h2, data_.h2hour, data_.h2minute, data_.h2second, data_.h2type);
        storeRule(form_.h1, data_.h1hour, data_.h1minute, data_.h1second, data_.h1type);
        storeRule(form_.l1, data_.l1hour, data_.l1minute, data_.l1second, data_.l1type);
        storeRule(form_.l2, data_.l2hour, data_.l2minute, data_.l2second, data_.l2type);
    }

    // A wrong length moves the focus before its message; a wrong character leaves the focus.
    bool storeTitleColour() {
        // The upper-cased text is what gets checked and stored, so "ff00aa" enters the record as
        // "FF00AA".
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

    // The form, record and trace are only referenced and must outlive this object.
    const FormInput& form_;
    SETTINGDATA& data_;
    Trace& trace_;
    // Empty until reject() fills it, and never cleared again, so one object serves a single run.
    std::optional<InputRejection> rejection_;
};

} // namespace

// An empty result means that the whole form was accepted and stored.
std::optional<InputRejection> checkFormInput(const FormInput& form, SETTINGDATA& record,
                                             Trace& trace) {
    return InputCheck(form, record, trace).run();
}
