// The input check of the window: the form's controls into the settings record, field by
// field, with the box and the focus move of the first value that does not pass.
#include "app/alarm_rule_controls.h"
#include "app/main_dlg.h"
#include "app/setting_entries.h"
#include "seams/dialogs.h"
#include "settings/input_check.h"
#include "ui_text/language.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

FormInput::Rule readRule(const MainDlg& dlg, const AlarmRuleControls& controls) {
    return {(dlg.*controls.flag).get(),
            (dlg.*controls.temp)->text(),
            controls.humi != nullptr ? (dlg.*controls.humi)->text() : QString(),
            (dlg.*controls.type)->currentIndex(),
            (dlg.*controls.hour)->currentIndex(),
            (dlg.*controls.minute)->currentIndex(),
            (dlg.*controls.second)->currentIndex()};
}

FormInput readForm(const MainDlg& dlg) {
    FormInput form;
    form.tempStyle = dlg.controlVariable(u"temperatureStyle").get();
    form.recordInterval = dlg.control<QLineEdit>(u"recIntervalEntry").text();
    form.startDelay = dlg.control<QLineEdit>(u"startDelayEntry").text();
    form.startMode = dlg.controlVariable(u"startMode").get();
    form.startTime = dlg.control<QLineEdit>(u"startTimeEntry").text();
    form.timezone = dlg.control<QComboBox>(u"timezoneDrop").currentIndex();
    form.keyStopEnable = dlg.controlVariable(u"chbtKeyStopEnable").get();
    form.pdfCompanyName = dlg.control<QLineEdit>(u"pdfCompanyEntry").text();
    form.pdfUrl = dlg.control<QLineEdit>(u"pdfURLEntry").text();
    form.pdfTitle = dlg.control<QLineEdit>(u"pdfTitleEntry").text();
    form.pdfShipmentId = dlg.control<QLineEdit>(u"pdfShipmentIDEntry").text();
    form.pdfLanguage = dlg.control<QComboBox>(u"languageDrop").currentIndex();
    form.pdfTimeformat = dlg.control<QComboBox>(u"timeFormateDrop").currentIndex();
    form.pdfPassword = dlg.control<QLineEdit>(u"pdfPasswordEntry").text();
    for (std::size_t i = 0; i < alarmRuleControls.size(); ++i) {
        form.rules[i] = readRule(dlg, alarmRuleControls[i]);
    }
    form.pdfTitleColor = dlg.control<QLineEdit>(u"pdfTitleColorEntry").text();
    form.settingEntries = settingEntryTexts(*dlg.rootDlg, rowsWithEntries());
    return form;
}

QWidget* controlOf(const MainDlg& dlg, const InputRejection& rejection) {
    const InputField field = rejection.field;
    switch (field) {
    case InputField::RecordInterval:
        return &dlg.control<QLineEdit>(u"recIntervalEntry");
    case InputField::StartDelay:
        return &dlg.control<QLineEdit>(u"startDelayEntry");
    case InputField::PdfCompanyName:
        return &dlg.control<QLineEdit>(u"pdfCompanyEntry");
    case InputField::PdfUrl:
        return &dlg.control<QLineEdit>(u"pdfURLEntry");
    case InputField::PdfTitle:
        return &dlg.control<QLineEdit>(u"pdfTitleEntry");
    case InputField::PdfShipmentId:
        return &dlg.control<QLineEdit>(u"pdfShipmentIDEntry");
    case InputField::PdfPassword:
        return &dlg.control<QLineEdit>(u"pdfPasswordEntry");
    case InputField::H2Temp:
    case InputField::H1Temp:
    case InputField::L1Temp:
    case InputField::L2Temp:
        for (const AlarmRuleControls& controls : alarmRuleControls) {
            if (controls.rule.temperatureField == field) {
                return dlg.*controls.temp;
            }
        }
        break;
    case InputField::PdfTitleColor:
        return &dlg.control<QLineEdit>(u"pdfTitleColorEntry");
    case InputField::SettingEntry:
        return settingEntry(*dlg.rootDlg, *rejection.row);
    case InputField::LimitOrder:
        break;
    }
    return nullptr;
}

// The keyboard focus to `field`, and the window raised and made active even when another
// window is active.
void moveFocusTo(QWidget* field) {
    if (field == nullptr) {
        return;
    }
    field->setFocus(Qt::OtherFocusReason);
    QWidget* window = field->window();
    window->raise();
    window->activateWindow();
}

void showRejection(const MainDlg& dlg, Dialogs& dialogs, const InputRejection& rejection) {
    QWidget* field = controlOf(dlg, rejection);
    if (rejection.focus == FocusMove::BeforeMessage) {
        moveFocusTo(field);
    }
    if (!rejection.message.isEmpty()) {
        dialogs.showError(getString("HINT"), rejection.message);
    }
    if (rejection.focus == FocusMove::AfterMessage) {
        moveFocusTo(field);
    }
}

} // namespace

bool MainDlg::checkInputData() {
    const std::optional<InputRejection> rejection =
        checkFormInput(readForm(*this), ctx_.settingData, ctx_.trace);
    if (rejection) {
        showRejection(*this, ctx_.dialogs, *rejection);
        return false;
    }
    return true;
}
