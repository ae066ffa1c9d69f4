// Form loading: the settings record into the controls, the alarm-rule toggles, the two radio
// handlers and the computer clock.
#include "app/control_state.h"
#include "app/form_error.h"
#include "app/main_dlg.h"
#include "app/setting_entries.h"
#include "clocks/clock_text.h"
#include "seams/clock.h"
#include "seams/dialogs.h"
#include "seams/trace.h"
#include "settings/form_rows.h"
#include "ui_text/language.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QTimer>

namespace {

// The shown time changes at each whole second: the clock task wakes just after it, once.
int msecsToNextSecond(const QDateTime& now) {
    constexpr int pastTheSecond = 2;
    return 1000 - now.time().msec() + pastTheSecond;
}

[[noreturn]] void cannotShow(const QWidget* control, const FieldValue& value) {
    throw FormReloadError(MainDlg::tr("%1 cannot show the value '%2'")
                              .arg(control->objectName(), value.toText())
                              .toStdString());
}

void showAsText(QLineEdit* entry, const FieldValue& value) {
    entry->setText(value.toText());
}

void showAsTenths(QLineEdit* entry, const FieldValue& value) {
    const std::optional<double> tenths = value.toReal();
    if (!tenths) {
        cannotShow(entry, value);
    }
    entry->setText(QString::number(*tenths / 10.0, 'f', 1));
}

void showAsWholeNumber(QLineEdit* entry, const FieldValue& value) {
    const std::optional<long long> number = value.toWholeNumber();
    if (!number) {
        cannotShow(entry, value);
    }
    entry->setText(QString::number(*number));
}

// -1 is the list's own "no entry" position; any other position must name an entry.
void showPosition(QComboBox* drop, const FieldValue& value) {
    const std::optional<long long> position = value.toWholeNumber();
    if (!position || *position < -1 || *position >= drop->count()) {
        cannotShow(drop, value);
    }
    drop->setCurrentIndex(static_cast<int>(*position));
}

void showFlag(ControlVariable& variable, const QWidget* control, const FieldValue& value) {
    const std::optional<long long> flag = value.toWholeNumber();
    if (!flag) {
        cannotShow(control, value);
    }
    variable.set(static_cast<int>(*flag));
}

} // namespace

std::optional<QString> MainDlg::reloadData() {
    try {
        showRecord();
    } catch (const FormReloadError& error) {
        return QString::fromStdString(error.what());
    }
    return std::nullopt;
}

// Every field of the record into its control, in the form's order; a value its control cannot
// show raises FormReloadError there.
void MainDlg::showRecord() {
    for (const FieldRow& row : formRows()) {
        showField(row);
    }
    if (const std::optional<QString> failure =
            showSettingEntries(*rootDlg, rowsWithEntries(), ctx_.settingData)) {
        throw FormReloadError(failure->toStdString());
    }
}

// One field into its control, as its row says the control shows it.
void MainDlg::showField(const FieldRow& row) {
    using Shows = SettingControl::Shows;
    const SettingControl& shown = *row.control;
    const FieldValue& value = ctx_.settingData.*row.field;
    switch (shown.shows) {
    case Shows::Text:
        showAsText(&control<QLineEdit>(shown.objectName), value);
        break;
    case Shows::Tenths:
        showAsTenths(&control<QLineEdit>(shown.objectName), value);
        break;
    case Shows::WholeNumber:
        showAsWholeNumber(&control<QLineEdit>(shown.objectName), value);
        break;
    case Shows::OptionalPosition:
        if (!value.hasValue()) {
            break;
        }
        [[fallthrough]];
    case Shows::Position:
        showPosition(&control<QComboBox>(shown.objectName), value);
        break;
    case Shows::Flag:
        showFlag(controlVariable(shown.variable), &control<QWidget>(shown.objectName), value);
        break;
    case Shows::RuleFlag: {
        QWidget& flagControl = control<QWidget>(shown.objectName);
        showFlag(controlVariable(shown.variable), &flagControl, value);
        // A rule with a check box switched on is editable.
        if (auto* checkBox = qobject_cast<QCheckBox*>(&flagControl);
            checkBox != nullptr && value.toWholeNumber() == 1) {
            setControlState(checkBox, ControlState::Normal);
        }
        break;
    }
    case Shows::RadioPair:
        if (const std::optional<long long> position = value.toWholeNumber();
            position == 0 || position == 1) {
            controlVariable(shown.variable).set(static_cast<int>(*position));
        } else {
            showValueError();
        }
        break;
    case Shows::StartMode:
        showStartMode(controlVariable(shown.variable), value);
        break;
    case Shows::Nothing:
        break;
    }
}

// The start mode's pair, and the start time entry it governs: editable and showing the start
// time for a timed start, read-only for a manual one.
void MainDlg::showStartMode(ControlVariable& variable, const FieldValue& mode) {
    QLineEdit& startTime =
        control<QLineEdit>(settingRow(LoggerSetting::StartTime).control.objectName);
    const std::optional<long long> position = mode.toWholeNumber();
    if (position == 0) {
        variable.set(0);
        setControlState(&startTime, ControlState::ReadOnly);
    } else if (position == 1) {
        variable.set(1);
        setControlState(&startTime, ControlState::Normal);
        startTime.setText(ctx_.settingData.startTime.toText());
    } else {
        showValueError();
    }
}

// The box for a value that a radio pair cannot show (a bad temperature unit or start mode).
void MainDlg::showValueError() {
    ctx_.dialogs.showError(getString("HINT"), getString("TEMPLATE_ERROR"));
}

void MainDlg::changeRuleEnableh1() {
    const int h1 = chbth1.get();
    if (h1 != 0 && h1 != 1) {
        return;
    }
    chbth2.set(0);
    chbtl1.set(h1);
    chbtl2.set(0);
    const ControlState state = h1 == 1 ? ControlState::Normal : ControlState::Disabled;
    setControlState(h2button, state);
    setControlState(l2button, state);
}

void MainDlg::changeRuleEnablel1() {
    const int l1 = chbtl1.get();
    if (l1 != 0 && l1 != 1) {
        return;
    }
    chbth1.set(l1);
    chbth2.set(0);
    chbtl2.set(0);
    const ControlState state = l1 == 1 ? ControlState::Normal : ControlState::Disabled;
    setControlState(h2button, state);
    setControlState(l2button, state);
}

void MainDlg::changeStartMode() {
    ctx_.settingData.startMode = startMode.get();
    setControlState(startTimeEntry,
                    startMode.get() == 1 ? ControlState::Normal : ControlState::ReadOnly);
}

void MainDlg::changeTemperatureStyle() {
    ctx_.trace.line(QString::number(temperatureStyle.get()));
}

void MainDlg::initData() {
    reloadReportingFailure();
}

void MainDlg::preload() {
    // Runs once the event loop has started, on the GUI thread.
    QTimer::singleShot(0, rootDlg.get(), [this] { initData(); });
}

void MainDlg::startUpdateTimeThread() {
    clockTimer_ = std::make_unique<QTimer>();
    clockTimer_->setSingleShot(true);
    clockTimer_->setTimerType(Qt::PreciseTimer);
    const auto tick = [this] {
        updateComputerTime();
        clockTimer_->start(msecsToNextSecond(ctx_.clock.nowLocal()));
    };
    QObject::connect(clockTimer_.get(), &QTimer::timeout, rootDlg.get(), tick);
    QTimer::singleShot(0, rootDlg.get(), tick);
}

void MainDlg::updateComputerTime() {
    // The field is repainted only when the text it shows changes.
    const QString text = computerClockText(ctx_.clock.nowLocal());
    if (computerTimeEntry->text() != text) {
        computerTimeEntry->setText(text);
    }
}
