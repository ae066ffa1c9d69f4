// The input check of the window: the form's controls into the settings record, field by
// field, with the box and the focus move of the first value that does not pass.
#include "app/main_dlg.h"
#include "config/input_check.h"
#include "seams/dialogs.h"
#include "ui_text/language.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

FormInput::RulePicks picks(QComboBox* type, QComboBox* hour, QComboBox* minute, QComboBox* second) {
    return {type->currentIndex(), hour->currentIndex(), minute->currentIndex(),
            second->currentIndex()};
}

FormInput readForm(const MainDlg& dlg) {
    FormInput form;
    form.tempStyle = dlg.temperatureStyle.get();
    form.recordInterval = dlg.recIntervalEntry->text();
    form.startDelay = dlg.startDelayEntry->text();
    form.startMode = dlg.startMode.get();
    form.startTime = dlg.startTimeEntry->text();
    form.timezone = dlg.timezoneDrop->currentIndex();
    form.keyStopEnable = dlg.chbtKeyStopEnable.get();
    form.pdfCompanyName = dlg.pdfCompanyEntry->text();
    form.pdfUrl = dlg.pdfURLEntry->text();
    form.pdfTitle = dlg.pdfTitleEntry->text();
    form.pdfShipmentId = dlg.pdfShipmentIDEntry->text();
    form.pdfLanguage = dlg.languageDrop->currentIndex();
    form.pdfTimeformat = dlg.timeFormateDrop->currentIndex();
    form.pdfPassword = dlg.pdfPasswordEntry->text();
    form.h2enable = dlg.chbth2.get();
    form.h1enable = dlg.chbth1.get();
    form.l1enable = dlg.chbtl1.get();
    form.l2enable = dlg.chbtl2.get();
    form.h2temp = dlg.h2Entry->text();
    form.h1temp = dlg.h1Entry->text();
    form.l1temp = dlg.l1Entry->text();
    form.h1humi = dlg.h1HumiEntry->text();
    form.l1humi = dlg.l1HumiEntry->text();
    form.l2temp = dlg.l2Entry->text();
    form.h2 = picks(dlg.h2Drop, dlg.h2HourDrop, dlg.h2MinuteDrop, dlg.h2SecondDrop);
    form.h1 = picks(dlg.h1Drop, dlg.h1HourDrop, dlg.h1MinuteDrop, dlg.h1SecondDrop);
    form.l1 = picks(dlg.l1Drop, dlg.l1HourDrop, dlg.l1MinuteDrop, dlg.l1SecondDrop);
    form.l2 = picks(dlg.l2Drop, dlg.l2HourDrop, dlg.l2MinuteDrop, dlg.l2SecondDrop);
    form.pdfTitleColor = dlg.pdfTitleColorEntry->text();
    return form;
}

QWidget* controlOf(const MainDlg& dlg, InputField field) {
    switch (field) {
    case InputField::RecordInterval:
        return dlg.recIntervalEntry;
    case InputField::StartDelay:
        return dlg.startDelayEntry;
    case InputField::PdfCompanyName:
        return dlg.pdfCompanyEntry;
    case InputField::PdfUrl:
        return dlg.pdfURLEntry;
    case InputField::PdfTitle:
        return dlg.pdfTitleEntry;
    case InputField::PdfShipmentId:
        return dlg.pdfShipmentIDEntry;
    case InputField::PdfPassword:
        return dlg.pdfPasswordEntry;
    case InputField::H2Temp:
        return dlg.h2Entry;
    case InputField::H1Temp:
        return dlg.h1Entry;
    case InputField::L1Temp:
        return dlg.l1Entry;
    case InputField::L2Temp:
        return dlg.l2Entry;
    case InputField::PdfTitleColor:
        return dlg.pdfTitleColorEntry;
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
    QWidget* field = controlOf(dlg, rejection.field);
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
