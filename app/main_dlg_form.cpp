// Form loading: the settings record into the controls, the alarm-rule toggles, the two radio
// handlers and the computer clock.
#include "app/alarm_rule_controls.h"
#include "app/control_state.h"
#include "app/form_error.h"
#include "app/main_dlg.h"
#include "app/setting_entries.h"
#include "clocks/clock_text.h"
#include "seams/clock.h"
#include "seams/dialogs.h"
#include "seams/trace.h"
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

// Every field of the record into its control; a value its control cannot show raises
// FormReloadError there.
void MainDlg::showRecord() {
    const SETTINGDATA& data = ctx_.settingData;
    const auto showTemplateError = [this] {
        ctx_.dialogs.showError(getString("HINT"), getString("TEMPLATE_ERROR"));
    };

    const std::optional<long long> unit = data.tempStyle.toWholeNumber();
    if (unit == 0 || unit == 1) {
        temperatureStyle.set(static_cast<int>(*unit));
    } else {
        showTemplateError();
    }

    const std::optional<long long> mode = data.startMode.toWholeNumber();
    if (mode == 0) {
        startMode.set(0);
        setControlState(startTimeEntry, ControlState::ReadOnly);
    } else if (mode == 1) {
        startMode.set(1);
        setControlState(startTimeEntry, ControlState::Normal);
        startTimeEntry->setText(data.startTime.toText());
    } else {
        showTemplateError();
    }

    showAsText(recIntervalEntry, data.recordInterval);
    showAsText(startDelayEntry, data.startDelay);
    if (data.timezone.hasValue()) {
        showPosition(timezoneDrop, data.timezone);
    }
    showFlag(chbtKeyStopEnable, StopEnableCheckbutton, data.setKeyStopEnable);
    showAsText(pdfCompanyEntry, data.pdfCompanyName);
    showAsText(pdfURLEntry, data.pdfurl);
    showAsText(pdfTitleEntry, data.pdfTitle);
    showAsText(pdfTitleColorEntry, data.pdfTitleColor);
    showAsText(pdfShipmentIDEntry, data.pdfshipmentID);
    showAsText(pdfPasswordEntry, data.pdfPassword);
    showPosition(languageDrop, data.pdfLanguage);
    showPosition(timeFormateDrop, data.pdfTimeformat);

    for (const AlarmRuleControls& controls : alarmRuleControls) {
        showAlarmRule(controls);
    }
    if (const std::optional<QString> failure =
            showSettingEntries(*rootDlg, rowsWithEntries(), data)) {
        throw FormReloadError(failure->toStdString());
    }
}

// A rule's flag (a rule with a check box switched on makes it editable), its limits and its
// violation type and time.
void MainDlg::showAlarmRule(const AlarmRuleControls& controls) {
    const SETTINGDATA& data = ctx_.settingData;
    const AlarmRule& rule = controls.rule;
    QCheckBox* checkBox = controls.checkBox != nullptr ? this->*controls.checkBox : nullptr;
    QLineEdit* temp = this->*controls.temp;
    const QWidget* flagControl = checkBox != nullptr ? static_cast<QWidget*>(checkBox) : temp;
    showFlag(this->*controls.flag, flagControl, data.*rule.enable);
    if (checkBox != nullptr && (data.*rule.enable).toWholeNumber() == 1) {
        setControlState(checkBox, ControlState::Normal);
    }
    showAsTenths(temp, data.*rule.temp);
    if (controls.humi != nullptr) {
        showAsWholeNumber(this->*controls.humi, data.*rule.humi);
    }
    showPosition(this->*controls.type, data.*rule.type);
    showPosition(this->*controls.hour, data.*rule.hour);
    showPosition(this->*controls.minute, data.*rule.minute);
    showPosition(this->*controls.second, data.*rule.second);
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
