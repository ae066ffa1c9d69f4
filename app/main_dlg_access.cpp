// The keyboard and assistive-technology side of the window: the tab order, the mnemonics of
// the two command buttons, and the accessible names and descriptions of the placed controls.
// Positions, texts and sizes of the controls stay as the layout made them.
#include "app/main_dlg.h"
#include "settings/input_rules.h"
#include "settings/settings_record.h"
#include "ui_text/language.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// `text` with an Alt mnemonic on the first `letter` it holds (either case), or with "(&L)"
// after it when it holds none, as is usual for texts without Latin letters.
QString withMnemonic(const QString& text, QChar letter) {
    const qsizetype at = text.indexOf(letter, 0, Qt::CaseInsensitive);
    if (at < 0) {
        return text + QStringLiteral(" (&%1)").arg(letter.toUpper());
    }
    QString marked = text;
    marked.insert(at, QLatin1Char('&'));
    return marked;
}

QString joined(const char* firstTag, const char* secondTag) {
    return getString(firstTag) + QLatin1Char(' ') + getString(secondTag);
}

QString minutesRule(const QString& what, int lowest, int highest) {
    return MainDlg::tr("%1 in minutes: a whole number from %2 to %3.")
        .arg(what)
        .arg(lowest)
        .arg(highest);
}

QString temperatureRule() {
    return MainDlg::tr("Degrees from %1 to %2, with at most one decimal.")
        .arg(minTemperatureTenths / 10.0, 0, 'f', 1)
        .arg(maxTemperatureTenths / 10.0, 0, 'f', 1);
}

QString humidityRule() {
    return MainDlg::tr("Percent relative humidity, a whole number.");
}

QString passwordRule() {
    return MainDlg::tr("At most %1 ASCII characters, without \"##\". ").arg(LEN_PASSWORD) +
           getString("PASSWORD_WARNING");
}

void describe(QWidget* control, const QString& name, const QString& description = {}) {
    control->setAccessibleName(name);
    if (!description.isEmpty()) {
        control->setAccessibleDescription(description);
    }
}

} // namespace

void MainDlg::buildKeyboardAccess() {
    buttonReadDevice->setText(withMnemonic(buttonReadDevice->text(), QLatin1Char('R')));
    buttonSaveDevice->setText(withMnemonic(buttonSaveDevice->text(), QLatin1Char('S')));

    // Reading order: the left column top to bottom, the alarm frame row by row, the password,
    // then the two buttons. Disabled controls stay in the chain and are passed over by Tab.
    QWidget* const order[] = {R1,
                              R2,
                              deviceIdEntry,
                              recIntervalEntry,
                              startDelayEntry,
                              deviceTimeEntry,
                              computerTimeEntry,
                              timezoneDrop,
                              StopEnableCheckbutton,
                              h1Entry,
                              h1HumiEntry,
                              l1Entry,
                              l1HumiEntry,
                              pdfPasswordEntry,
                              buttonReadDevice,
                              buttonSaveDevice};
    for (std::size_t i = 1; i < std::size(order); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
}

void MainDlg::describeControls() {
    describe(imgLable, tr("Logo"));
    describe(R1, joined("TEMPERATURE", "STYLE_C"), tr("Temperature unit."));
    describe(R2, joined("TEMPERATURE", "STYLE_F"), tr("Temperature unit."));
    describe(deviceIdEntry, getString("DEVICE_ID"), tr("Read from the logger."));
    describe(recIntervalEntry, getString("REC_INTERVAL"),
             minutesRule(tr("Time between two records"), minRecordInterval, maxRecordInterval));
    describe(
        startDelayEntry, getString("START_DELAY"),
        minutesRule(tr("Time from the start to the first record"), minStartDelay, maxStartDelay));
    describe(deviceTimeEntry, getString("DEVICE_TIME"),
             tr("The logger's clock, read from the logger."));
    describe(computerTimeEntry, getString("COMPUTER_TIME"), tr("This computer's clock."));
    describe(timezoneDrop, getString("TIME_ZONE"));
    describe(StopEnableCheckbutton, getString("ENABLE_STOP_BUTTON"),
             tr("Whether the logger's button may stop a recording."));
    describe(h1Entry, joined("HIGHER", "THRESHOLD"), temperatureRule());
    describe(h1HumiEntry, joined("HIGHER", "THRESHOLD_HUMI"), humidityRule());
    describe(l1Entry, joined("LOWER", "THRESHOLD"), temperatureRule());
    describe(l1HumiEntry, joined("LOWER", "THRESHOLD_HUMI"), humidityRule());
    describe(pdfPasswordEntry, getString("PDF_PASSWORD"), passwordRule());
    describe(buttonReadDevice, getString("READ_DEVICE_SETTINGS"),
             tr("Reads the settings of the attached logger into the form."));
    describe(buttonSaveDevice, getString("SAVE_TO_DEVICE"),
             tr("Checks the form and writes it and the clock to the attached logger."));
}
