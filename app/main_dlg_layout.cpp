// The window and its controls at their fixed pixel positions, in creation order.
#include "app/alarm_rule_controls.h"
#include "app/command_progress_text.h"
#include "app/control_state.h"
#include "app/logo.h"
#include "app/main_dlg.h"
#include "settings/choice_lists.h"
#include "settings/setting_table.h"
#include "settings/time_zone_table.h"
#include "ui_text/language.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Builds the window's controls once, at pixel positions worked out from a few constants. Small
// helpers create, name and style a control; place then gives it a fixed spot, or leaveUnplaced
// hides it. Hidden controls are still named, bound and wired, because loading and checking the
// form go through controls whether or not they are on screen. Radio buttons and check boxes are
// tied to their control variables as they are made. buildWindow sets the order, which also decides
// which of two overlapping siblings is painted on top.
constexpr int lineStart = 10;
constexpr int colStart = 20;
constexpr int labelwidth = 150;
// 20 + 150 + 10 = 180, so inputs start 10 pixels right of the label column's end.
constexpr int inputStart = colStart + labelwidth + 10;

constexpr int rowY(int line, int linegap = 30) {
    return lineStart + line * linegap;
}

// Blue is for the template and PDF buttons, orange for those that work on the logger.
const char* const blue = "#169BD5";
const char* const orange = "#FF7226";

// Places a control at x, y; a missing width or height means the control's natural size.
void place(QWidget* control, int x, int y, int width = -1, int height = -1) {
    // The natural size is taken at this moment, so text, pixmap and font must be set before the
    // call; later changes do not resize the control.
    const QSize natural = control->sizeHint();
    control->setGeometry(x, y, width < 0 ? natural.width() : width,
                         height < 0 ? natural.height() : height);
}

// Built and wired, but not on screen.
void leaveUnplaced(QWidget* control) {
    // An explicit hide is needed, since Qt shows a child together with its parent unless it was
    // hidden itself.
    control->setVisible(false);
}

// The form code looks controls up by object name, so a name given here must match the one in the
// setting's row. Returning the same pointer type lets creation and naming stand in one expression.
template <typename Control> Control* named(Control* control, const QString& name) {
    control->setObjectName(name);
    return control;
}

QLabel* makeLabel(QWidget* parent, const QString& text) {
    return new QLabel(text, parent);
}

QLabel* makeLeftColumnLabel(QWidget* parent, const char* tag, int y) {
    QLabel* label = makeLabel(parent, getString(tag));
    // Right alignment makes labels of different lengths all end at the same distance from their
    // inputs.
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(label, colStart, y, labelwidth);
    return label;
}

QLabel* makeColumnHeading(QWidget* parent, const char* tag, int x, int y) {
    QLabel* label = makeLabel(parent, getString(tag));
    label->setAlignment(Qt::AlignCenter);
    place(label, x, y, labelwidth);
    return label;
}

QLineEdit* makeEntry(QWidget* parent, const QString& name,
                     ControlState state = ControlState::Normal) {
    auto* entry = named(new QLineEdit(parent), name);
    entry->setStyleSheet(QStringLiteral("QLineEdit { border: 2px groove #a0a0a0; }"));
    setControlState(entry, state);
    return entry;
}

QComboBox* makeDrop(QWidget* parent, const QString& name, const QStringList& values,
                    ControlState state = ControlState::ReadOnly) {
    auto* drop = named(new QComboBox(parent), name);
    drop->setEditable(false);
    drop->setMinimumContentsLength(18);
    // The form code reads and sets a list by position, so changing the order of these values
    // changes what a stored position means.
    drop->addItems(values);
    // Qt selects the first item added to an empty list; -1 undoes that, so nothing looks chosen
    // before a record is loaded.
    drop->setCurrentIndex(-1);
    setControlState(drop, state);
    return drop;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& text,
                        const char* background) {
    auto* button = named(new QPushButton(text, parent), name);
    // Only the resting colour comes from the caller. The disabled rule stands last so that it wins
    // over the hover rule when both match.
    button->setStyleSheet(QStringLiteral("QPushButton { color: #FFFFFF; background-color: %1;"
                                         " border: 3px groove #5a5a5a; }"
                                         "QPushButton:hover, QPushButton:pressed {"
                                         " background-color: #11759F; color: #ffffff; }"
                                         // While a command runs: visibly out of reach.
                                         "QPushButton:disabled {"
                                         " background-color: #B4B4B4; color: #EEEEEE; }")
                              .arg(QString::fromLatin1(background)));
    return button;
}

// One row of the left column: its label, then `control` (made by `make`) labelled by it and
// placed at the row's input position with `width`.
template <typename Make>
auto makeLeftColumnRow(QWidget* parent, const char* tag, int line, int width, Make make) {
    QLabel* label = makeLeftColumnLabel(parent, tag, rowY(line));
    // The control is made here and not passed in ready, so that its label is always created before
    // it.
    auto* control = make();
    // The buddy link lets a shortcut in the label's text move the focus to the control.
    label->setBuddy(control);
    place(control, inputStart, rowY(line), width);
    return control;
}

} // namespace

// Call this once, with rootDlg in place: each call would create a full new set of controls. The
// settings rows come before the alarm frame, which has to paint over the logo, and keyboard access
// and descriptions come after the controls are built.
void MainDlg::buildWindow() {
    rootDlg->setObjectName(QStringLiteral("rootDlg"));
    rootDlg->setWindowTitle(tr("Kelvane config tool V1.0"));
    // Positions are absolute and no layout manages the root, so a resized window would not move
    // its controls.
    rootDlg->setFixedSize(windowSize);

    buildSettingsRows();
    buildUnplacedSettings();
    buildPasswordRow();
    buildAlarmFrame();
    buildButtons();
    buildProgressLine();
    buildCommandMenu();
    buildKeyboardAccess();
    describeControls();
    watchClose();
}

// In the empty lower left of the window, beside the two placed buttons.
void MainDlg::buildProgressLine() {
    progressLine = named(new QLabel(rootDlg.get()), "progressLine");
    progressLine->setWordWrap(true);
    progressLine->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    progressLine->setStyleSheet(QStringLiteral("QLabel { color: #505050; }"));
    // Spans x 20 to 460 and y 370 to 410, which keeps it clear of the read button at 480 and the
    // password row at 430.
    progressLine->setGeometry(colStart, 370, 440, 40);
    progressLine->setAccessibleName(tr("Command progress"));
}

void MainDlg::buildSettingsRows() {
    QWidget* root = rootDlg.get();

    imgLable = named(new QLabel(root), "imgLable");
    imgLable->setPixmap(logoPixmap());
    place(imgLable, 480, 10);

    makeLeftColumnLabel(root, "TEMPERATURE", rowY(0));
    R1 = named(new QRadioButton(getString("STYLE_C"), root), "R1");
    // The numbers bound here are the values that the form code stores in the record and accepts
    // from it, 0 for the first button and 1 for the second.
    temperatureStyle.bindRadio(R1, 0);
    // Qt sends clicked for a press but not for setChecked, so checking the button from code does
    // not call the handler this way.
    QObject::connect(R1, &QRadioButton::clicked, R1, [this] { changeTemperatureStyle(); });
    place(R1, inputStart, rowY(0));
    R2 = named(new QRadioButton(getString("STYLE_F"), root), "R2");
    temperatureStyle.bindRadio(R2, 1);
    QObject::connect(R2, &QRadioButton::clicked, R2, [this] { changeTemperatureStyle(); });
    // R1 starts at 180, so it has 70 pixels before R2 begins; a longer text would run under R2.
    place(R2, 250, rowY(0));

    // Returns a maker and not an entry, for makeLeftColumnRow to call after the label. The maker
    // outlives this call, so it copies the parent, name and state.
    const auto entry = [root](const char* name, ControlState state = ControlState::Normal) {
        return [=] { return makeEntry(root, name, state); };
    };
    deviceIdEntry = makeLeftColumnRow(root, "DEVICE_ID", 1, 150,
                                      entry("deviceIdEntry", ControlState::Disabled));
    recIntervalEntry = makeLeftColumnRow(root, "REC_INTERVAL", 2, 50, entry("recIntervalEntry"));
    // The entry ends at 180 + 50 = 230, which leaves 50 pixels before the unit.
    place(makeLabel(root, getString("MINUTE")), 280, rowY(2));
    startDelayEntry = makeLeftColumnRow(root, "START_DELAY", 3, 50, entry("startDelayEntry"));
    place(makeLabel(root, getString("MINUTE")), 280, rowY(3));
    deviceTimeEntry = makeLeftColumnRow(root, "DEVICE_TIME", 4, 150,
                                        entry("deviceTimeEntry", ControlState::ReadOnly));
    computerTimeEntry = makeLeftColumnRow(root, "COMPUTER_TIME", 5, 150,
                                          entry("computerTimeEntry", ControlState::Disabled));
    timezoneDrop = makeLeftColumnRow(root, "TIME_ZONE", 6, 150, [root] {
        return makeDrop(root, "timezoneDrop", tzShowValue());
    });

    StopEnableCheckbutton =
        named(new QCheckBox(getString("ENABLE_STOP_BUTTON"), root), "StopEnableCheckbutton");
    chbtKeyStopEnable.bindCheck(StopEnableCheckbutton);
    // Set after the binding, so that the box starts from a known unchecked value before a record
    // is loaded.
    chbtKeyStopEnable.set(0);
    place(StopEnableCheckbutton, inputStart, rowY(7), 150);
}

// Dropping one of these controls is not the same as hiding it: the start time entry, for one, is
// still written when a logger is read and when the form is loaded.
void MainDlg::buildUnplacedSettings() {
    QWidget* root = rootDlg.get();

    startManualMode = named(new QRadioButton(getString("START_KEY_MODE"), root), "startManualMode");
    startMode.bindRadio(startManualMode, 0);
    QObject::connect(startManualMode, &QRadioButton::clicked, startManualMode,
                     [this] { changeStartMode(); });
    leaveUnplaced(startManualMode);
    startTimedMode = named(new QRadioButton(getString("START_TIMED_MODE"), root), "startTimedMode");
    startMode.bindRadio(startTimedMode, 1);
    QObject::connect(startTimedMode, &QRadioButton::clicked, startTimedMode,
                     [this] { changeStartMode(); });
    leaveUnplaced(startTimedMode);
    // Read-only fits the manual start; changeStartMode and showStartMode make it editable for a
    // timed one.
    startTimeEntry = makeEntry(root, "startTimeEntry", ControlState::ReadOnly);
    leaveUnplaced(startTimeEntry);

    pdfCompanyEntry = makeEntry(root, "pdfCompanyEntry");
    pdfURLEntry = makeEntry(root, "pdfURLEntry");
    pdfTitleEntry = makeEntry(root, "pdfTitleEntry");
    pdfTitleColorEntry = makeEntry(root, "pdfTitleColorEntry");
    pdfShipmentIDEntry = makeEntry(root, "pdfShipmentIDEntry");
    languageDrop = makeDrop(root, "languageDrop", languageShowValue());
    timeFormateDrop = makeDrop(root, "timeFormateDrop", timeFormatShowValue());
    // The type is spelled out because entries and drop-down lists have no common type that the
    // compiler could deduce.
    for (QWidget* control : std::initializer_list<QWidget*>{
             pdfCompanyEntry, pdfURLEntry, pdfTitleEntry, pdfTitleColorEntry, pdfShipmentIDEntry,
             languageDrop, timeFormateDrop}) {
        leaveUnplaced(control);
    }

    // An entry for each setting whose row asks for one, named and labelled by its row.
    for (const SettingRow* row : rowsWithEntries()) {
        // No member keeps this pointer. The root owns the entry, and the form code finds it again
        // through its setting row.
        QLineEdit* entry = makeEntry(root, row->control.objectName.toString());
        entry->setAccessibleName(settingLabel(*row));
        leaveUnplaced(entry);
    }
}

void MainDlg::buildPasswordRow() {
    QWidget* root = rootDlg.get();
    const int line = 14;
    pdfPasswordEntry = makeLeftColumnRow(root, "PDF_PASSWORD", line, 280,
                                         [root] { return makeEntry(root, "pdfPasswordEntry"); });

    QLabel* warning = makeLabel(root, getString("PASSWORD_WARNING"));
    warning->setStyleSheet(QStringLiteral("color: #FF0000;"));
    warning->setWordWrap(true);
    // Word wrap must be on already, or heightForWidth has no height to give. The text starts at
    // 465, right of the entry's end at 180 + 280 = 460.
    warning->setGeometry(465, rowY(line), 410, warning->heightForWidth(410));
}

void MainDlg::buildAlarmFrame() {
    QWidget* root = rootDlg.get();
    parameterLF = named(new QGroupBox(getString("ALARM_PARAMETER"), root), "parameterLF");
    // Covers x 350 to 880 and so overlaps the logo, which starts at 480.
    place(parameterLF, 350, 10, 530, 200);
    // The frame is made after the logo and paints over the part of it that it covers, so
    // its column headings stay readable.
    parameterLF->setAutoFillBackground(true);
    // Positions in the frame count from its inner area, inside the border and below the title.
    auto* frameLayout = new QVBoxLayout(parameterLF);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    // The rules' controls are children of this inner widget, not of the group box, so the height
    // of the title does not shift their rows.
    frameInner_ = new QWidget(parameterLF);
    frameInner_->setObjectName(QStringLiteral("parameterLFInner"));
    frameLayout->addWidget(frameInner_);
    QWidget* frame = frameInner_;

    makeColumnHeading(frame, "THRESHOLD", 20, rowY(0));
    makeColumnHeading(frame, "THRESHOLD_HUMI", 270, rowY(0));

    for (const AlarmRuleControls& controls : alarmRuleControls) {
        buildAlarmRule(frame, controls);
    }
}

// One rule's controls in creation order: its check box or row label, its limit entries, then
// its violation type and time lists (the seconds list disabled).
void MainDlg::buildAlarmRule(QWidget* frame, const AlarmRuleControls& controls) {
    const AlarmRule& rule = controls.rule;
    // The name is the prefix of the rule's object names: h1 would give h1button, h1Entry,
    // h1HumiEntry and h1HourDrop.
    const QString name = QLatin1String(rule.name);
    // A negative row in the table means that the rule's controls are made and bound but kept off
    // the screen.
    const bool placed = controls.row >= 0;
    std::vector<QWidget*> built;
    if (rule.checkBoxText != nullptr) {
        QCheckBox* box =
            named(new QCheckBox(QLatin1String(rule.checkBoxText), frame), name + "button");
        (this->*controls.flag).bindCheck(box);
        // The table holds pointers to members, so this one function fills a different set of
        // MainDlg fields for each rule.
        this->*controls.checkBox = box;
        built.push_back(box);
    } else {
        QLabel* label = makeLabel(frame, getString(rule.rowLabelTag));
        if (placed) {
            place(label, 70, rowY(controls.row));
        }
    }
    QLineEdit* temp = makeEntry(frame, name + "Entry");
    this->*controls.temp = temp;
    built.push_back(temp);
    // A rule without a humidity limit has a null member pointer here and gets no second entry.
    if (controls.humi != nullptr) {
        QLineEdit* humi = makeEntry(frame, name + "HumiEntry");
        this->*controls.humi = humi;
        built.push_back(humi);
        if (placed) {
            place(humi, 320, rowY(controls.row), 100);
        }
    }
    if (placed) {
        // In row 1 this is y = 40 with x from 120 to 220; the humidity entry stands beside it from
        // 320 to 420.
        place(temp, 120, rowY(controls.row), 100);
    }

    QComboBox* type = makeDrop(frame, name + "Drop", violationType());
    QComboBox* hour = makeDrop(frame, name + "HourDrop", HoursSelect());
    QComboBox* minute = makeDrop(frame, name + "MinuteDrop", M_SSelect());
    QComboBox* second = makeDrop(frame, name + "SecondDrop", M_SSelect(), ControlState::Disabled);
    this->*controls.type = type;
    this->*controls.hour = hour;
    this->*controls.minute = minute;
    this->*controls.second = second;
    // The type and time lists are hidden for placed rules too, so they are handled apart from the
    // controls in built.
    for (QWidget* list : {type, hour, minute, second}) {
        leaveUnplaced(list);
    }
    if (!placed) {
        for (QWidget* control : built) {
            leaveUnplaced(control);
        }
    }
}

void MainDlg::buildButtons() {
    QWidget* root = rootDlg.get();
    const auto wire = [](QPushButton* button, auto handler) {
        // The button is also the context object, so the connection ends with it. The handlers take
        // no argument, and Qt then drops the checked flag.
        QObject::connect(button, &QPushButton::clicked, button, handler);
    };

    buttonLoadTemplate = makeButton(root, "buttonLoadTemplate", getString("LOAD_TEMPLATE"), blue);
    wire(buttonLoadTemplate, [this] { loadTemplate(); });
    buttonSaveTemplate = makeButton(root, "buttonSaveTemplate", getString("SAVE_TEMPLATE"), blue);
    wire(buttonSaveTemplate, [this] { saveTemplate(); });
    buttonRegeneratePDF =
        makeButton(root, "buttonRegeneratePDF", getString("RE_GENERATE_PDF"), blue);
    wire(buttonRegeneratePDF, [this] { regeneratePDF(); });

    // Button rows are 40 pixels apart from y = 230; the two placed buttons stand in row 3.
    const int buttonsY = 230 + 3 * 40;
    buttonReadDevice =
        makeButton(root, "buttonReadDevice", getString("READ_DEVICE_SETTINGS"), orange);
    wire(buttonReadDevice, [this] { readDeviceSetting(); });
    place(buttonReadDevice, 480, buttonsY, 180, 70);
    buttonSaveDevice = makeButton(root, "buttonSaveDevice", getString("SAVE_TO_DEVICE"), orange);
    wire(buttonSaveDevice, [this] { saveDeviceSetting(); });
    place(buttonSaveDevice, 680, buttonsY, 180, 70);

    buttonrestoreDevice =
        makeButton(root, "buttonrestoreDevice", windowCommandName(WindowCommand::Restore), orange);
    wire(buttonrestoreDevice, [this] { restoreDevice(); });
    buttonresetDevice =
        makeButton(root, "buttonresetDevice", windowCommandName(WindowCommand::Mode2), orange);
    wire(buttonresetDevice, [this] { resetDevice(); });

    // These buttons stay wired to their handlers although they are hidden, so placing one is
    // enough to bring its command into the window.
    for (QWidget* control : std::initializer_list<QWidget*>{
             buttonLoadTemplate, buttonSaveTemplate, buttonRegeneratePDF, buttonrestoreDevice,
             buttonresetDevice}) {
        leaveUnplaced(control);
    }
}
