// Form loading: the settings record into the controls, the alarm-rule toggles, the two radio
// handlers and the computer clock.
#include "app/control_state.h"
#include "app/form_error.h"
#include "app/main_dlg.h"
#include "config/clock_text.h"
#include "seams/clock.h"
#include "seams/dialogs.h"
#include "seams/trace.h"
#include "ui_text/language.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

namespace {

[[noreturn]] void cannotShow(const QWidget* control, const FieldValue& value) {
    throw FormReloadError(QStringLiteral("%1 cannot show the value '%2'")
                              .arg(control->objectName(), value.toText())
                              .toStdString());
}

void replaceText(QLineEdit* entry, const QString& text) {
    entry->setText(text);
}

void showAsText(QLineEdit* entry, const FieldValue& value) {
    replaceText(entry, value.toText());
}

void showAsTenths(QLineEdit* entry, const FieldValue& value) {
    const std::optional<double> tenths = value.toReal();
    if (!tenths) {
        cannotShow(entry, value);
    }
    replaceText(entry, QString::number(*tenths / 10.0, 'f', 1));
}

void showAsWholeNumber(QLineEdit* entry, const FieldValue& value) {
    const std::optional<long long> number = value.toWholeNumber();
    if (!number) {
        cannotShow(entry, value);
    }
    replaceText(entry, QString::number(*number));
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

void MainDlg::reloadData() {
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
        replaceText(startTimeEntry, data.startTime.toText());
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

    showFlag(chbth2, h2button, data.h2enable);
    if (data.h2enable.toWholeNumber() == 1) {
        setControlState(h2button, ControlState::Normal);
    }
    showAsTenths(h2Entry, data.h2temp);
    showPosition(h2Drop, data.h2type);
    showPosition(h2HourDrop, data.h2hour);
    showPosition(h2MinuteDrop, data.h2minute);
    showPosition(h2SecondDrop, data.h2second);

    showFlag(chbth1, h1Entry, data.h1enable);
    showAsTenths(h1Entry, data.h1temp);
    showAsWholeNumber(h1HumiEntry, data.h1humi);
    showPosition(h1Drop, data.h1type);
    showPosition(h1HourDrop, data.h1hour);
    showPosition(h1MinuteDrop, data.h1minute);
    showPosition(h1SecondDrop, data.h1second);

    showFlag(chbtl1, l1Entry, data.l1enable);
    showAsTenths(l1Entry, data.l1temp);
    showAsWholeNumber(l1HumiEntry, data.l1humi);
    showPosition(l1Drop, data.l1type);
    showPosition(l1HourDrop, data.l1hour);
    showPosition(l1MinuteDrop, data.l1minute);
    showPosition(l1SecondDrop, data.l1second);

    showFlag(chbtl2, l2button, data.l2enable);
    if (data.l2enable.toWholeNumber() == 1) {
        setControlState(l2button, ControlState::Normal);
    }
    showAsTenths(l2Entry, data.l2temp);
    showPosition(l2Drop, data.l2type);
    showPosition(l2HourDrop, data.l2hour);
    showPosition(l2MinuteDrop, data.l2minute);
    showPosition(l2SecondDrop, data.l2second);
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
    reloadData();
}

void MainDlg::preload() {
    // Runs once the event loop has started, on the GUI thread.
    QTimer::singleShot(0, rootDlg.get(), [this] { initData(); });
}

void MainDlg::startUpdateTimeThread() {
    clockTimer_ = std::make_unique<QTimer>();
    clockTimer_->setSingleShot(true);
    clockTimer_->setInterval(1000);
    // The next update comes one second after the previous one has been made.
    QObject::connect(clockTimer_.get(), &QTimer::timeout, rootDlg.get(), [this] {
        updateComputerTime();
        clockTimer_->start();
    });
    QTimer::singleShot(0, rootDlg.get(), [this] {
        updateComputerTime();
        clockTimer_->start();
    });
}

void MainDlg::updateComputerTime() {
    replaceText(computerTimeEntry, computerClockText(ctx_.clock.nowLocal()));
}
