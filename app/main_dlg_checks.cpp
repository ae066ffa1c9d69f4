// The input check of the window: the form's controls into the settings record, field by
// field, with the box and the focus move of the first value that does not pass.
#include "app/main_dlg.h"
#include "app/setting_entries.h"
#include "seams/dialogs.h"
#include "settings/form_rows.h"
#include "settings/input_check.h"
#include "ui_text/language.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// What the row's control holds, into the row's field of `held`: an entry's text, a list's
// position, the value of a flag's or a radio pair's control variable.
void readField(const MainDlg& dlg, const FieldRow& row, SETTINGDATA& held) {
    using Shows = SettingControl::Shows;
    const SettingControl& shown = *row.control;
    switch (shown.shows) {
    case Shows::Text:
    case Shows::Tenths:
    case Shows::WholeNumber:
        held.*row.field = dlg.control<QLineEdit>(shown.objectName).text();
        break;
    case Shows::Position:
    case Shows::OptionalPosition:
        held.*row.field = dlg.control<QComboBox>(shown.objectName).currentIndex();
        break;
    case Shows::Flag:
    case Shows::RuleFlag:
    case Shows::RadioPair:
        held.*row.field = dlg.controlVariable(shown.variable).get();
        break;
    case Shows::StartMode:
        held.*row.field = dlg.controlVariable(shown.variable).get();
        held.startTime =
            dlg.control<QLineEdit>(settingRow(LoggerSetting::StartTime).control.objectName).text();
        break;
    case Shows::Nothing:
        break;
    }
}

FormInput readForm(const MainDlg& dlg) {
    SETTINGDATA held;
    for (const FieldRow& row : formRows()) {
        readField(dlg, row, held);
    }
    return formInputFromControls(held, settingEntryTexts(*dlg.rootDlg, rowsWithEntries()));
}

// The control the focus goes to after a rejection: the one whose row the check's field names.
QWidget* controlOf(const MainDlg& dlg, const InputRejection& rejection) {
    if (rejection.field == InputField::SettingEntry) {
        return settingEntry(*dlg.rootDlg, *rejection.row);
    }
    const FieldRow* row = formRowCheckedAs(rejection.field);
    return row != nullptr ? &dlg.control<QWidget>(row->control->objectName) : nullptr;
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
