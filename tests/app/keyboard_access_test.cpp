// The window for keyboard and screen-reader users: Tab walks the placed controls in reading
// order, Enter in an entry runs nothing, the two command buttons have Alt mnemonics, and
// every placed control has an accessible name, with a description where a rule applies.
#include "tests/support/window_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWidget>

namespace {

using KeyboardAccess = WindowFixture;

// A key as the platform delivers it, shortcuts and mnemonics included.
void press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(target, key, modifiers);
}

// Qt reports a focus widget only for the active window, so the window is made active and the
// pending events are delivered before a test sets the focus.
void activate(QWidget* window) {
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
}

// A lost focus appears as "(none)" in the compared list, which shows where the walk broke off.
QString focusName() {
    const QWidget* focused = QApplication::focusWidget();
    return focused != nullptr ? focused->objectName() : QStringLiteral("(none)");
}

// A control without an accessibility interface gives an empty text, which then fails the
// comparison with the expected name.
QString accessibleText(QWidget* control, QAccessible::Text kind) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    return face != nullptr ? face->text(kind) : QString();
}

TEST_F(KeyboardAccess, TabWalksThePlacedControlsInReadingOrder) {
    startUp();
    activate(window.rootDlg.get());
    // The start is set by hand, so the walk does not depend on where the window first puts the
    // focus.
    window.control<QRadioButton>(u"R1").setFocus(Qt::OtherFocusReason);
    // Disabled controls (Device ID, Local Computer Time) are passed over.
    const QStringList expected = {"R1",
                                  "R2",
                                  "recIntervalEntry",
                                  "startDelayEntry",
                                  "deviceTimeEntry",
                                  "timezoneDrop",
                                  "StopEnableCheckbutton",
                                  "h1Entry",
                                  "h1HumiEntry",
                                  "l1Entry",
                                  "l1HumiEntry",
                                  "pdfPasswordEntry",
                                  "buttonReadDevice",
                                  "buttonSaveDevice",
                                  "R1"};
    QStringList walked = {focusName()};
    // The start is already in the list, so 15 expected names take 14 presses. The closing R1 shows
    // that the order wraps round after the last button.
    for (qsizetype i = 1; i < expected.size(); ++i) {
        press(QApplication::focusWidget(), Qt::Key_Tab);
        walked.append(focusName());
    }
    EXPECT_EQ(walked, expected);
}

TEST_F(KeyboardAccess, EnterInAnEntryRunsNoCommand) {
    startUp();
    // With a logger present, a command started by mistake would leave traffic in the trace or a
    // box, and the checks after the loop would see it.
    bench.plugHid();
    activate(window.rootDlg.get());
    for (QLineEdit* entry :
         {&window.control<QLineEdit>(u"recIntervalEntry"),
          &window.control<QLineEdit>(u"startDelayEntry"), &window.control<QLineEdit>(u"h1Entry"),
          &window.control<QLineEdit>(u"l1HumiEntry"),
          &window.control<QLineEdit>(u"pdfPasswordEntry")}) {
        SCOPED_TRACE(entry->objectName().toStdString());
        entry->setFocus(Qt::OtherFocusReason);
        // Return is the main key and Enter the one on the keypad; Qt reports them as different
        // keys, so both are tried.
        press(entry, Qt::Key_Return);
        press(entry, Qt::Key_Enter);
        // The key must not move the user on to another control either.
        EXPECT_EQ(QApplication::focusWidget(), entry);
    }
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_FALSE(capture.anyLineContains("AT+"));
}

TEST_F(KeyboardAccess, AltMnemonicsPressTheTwoCommandButtons) {
    startUp();
    activate(window.rootDlg.get());
    // The names must read without the ampersand that marks a mnemonic in a Qt button text.
    EXPECT_EQ(accessibleText(&window.control<QPushButton>(u"buttonReadDevice"), QAccessible::Name),
              "Read Device");
    EXPECT_EQ(accessibleText(&window.control<QPushButton>(u"buttonSaveDevice"), QAccessible::Name),
              "Save to Device");

    // A mnemonic presses its button at once and lets it go (with the click) a moment later.
    window.control<QLineEdit>(u"recIntervalEntry").setFocus(Qt::OtherFocusReason);
    // Shows that the button is up beforehand, so that the later check proves the key pressed it.
    EXPECT_FALSE(window.control<QPushButton>(u"buttonReadDevice").isDown());
    // The key is sent to an entry and not to the button: a mnemonic has to work from wherever the
    // focus is.
    press(&window.control<QLineEdit>(u"recIntervalEntry"), Qt::Key_R, Qt::AltModifier);
    EXPECT_TRUE(window.control<QPushButton>(u"buttonReadDevice").isDown());
    // Alt+R must not reach the other command button.
    EXPECT_FALSE(window.control<QPushButton>(u"buttonSaveDevice").isDown());
    // Sent without running the event loop in between; the button is looked at straight after the
    // key, before it can be let go again.
    press(&window.control<QLineEdit>(u"recIntervalEntry"), Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(window.control<QPushButton>(u"buttonSaveDevice").isDown());
}

TEST_F(KeyboardAccess, EveryPlacedControlHasANameAndRulesAreDescribed) {
    startUp();
    struct Row {
        QWidget* control;
        const char* name;
        const char* descriptionHolds; // nullptr: no rule to describe
    };
    // Names are compared in full, while a description only has to contain the given words, so its
    // wording may change around the rule. The ranges here repeat those the form uses: a changed
    // limit has to be changed in this table as well.
    const std::vector<Row> rows = {
        {&window.control<QLabel>(u"imgLable"), "Logo", nullptr},
        {&window.control<QRadioButton>(u"R1"), "Temperature °C", "unit"},
        {&window.control<QRadioButton>(u"R2"), "Temperature °F", "unit"},
        {&window.control<QLineEdit>(u"deviceIdEntry"), "Device ID", nullptr},
        {&window.control<QLineEdit>(u"recIntervalEntry"), "Recording Interval", "from 1 to 720"},
        {&window.control<QLineEdit>(u"startDelayEntry"), "Start Delay", "from 0 to 1440"},
        {&window.control<QLineEdit>(u"deviceTimeEntry"), "Device Time", nullptr},
        {&window.control<QLineEdit>(u"computerTimeEntry"), "Local Computer Time", nullptr},
        {&window.control<QCheckBox>(u"StopEnableCheckbutton"), "Enable Stop Button", nullptr},
        {&window.control<QGroupBox>(u"parameterLF"), "Alarm Parameter", nullptr},
        {&window.control<QLineEdit>(u"h1Entry"), "Higher Temperature (°C)", "-30.0 to 70.0"},
        {&window.control<QLineEdit>(u"h1HumiEntry"), "Higher Humidity (%)", "whole number"},
        {&window.control<QLineEdit>(u"l1Entry"), "Lower Temperature (°C)", "-30.0 to 70.0"},
        {&window.control<QLineEdit>(u"l1HumiEntry"), "Lower Humidity (%)", "whole number"},
        {&window.control<QLineEdit>(u"pdfPasswordEntry"), "PDF Password",
         "At most 20 ASCII characters"},
        {&window.control<QPushButton>(u"buttonReadDevice"), "Read Device", nullptr},
        {&window.control<QPushButton>(u"buttonSaveDevice"), "Save to Device", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.control->objectName().toStdString());
        EXPECT_EQ(accessibleText(row.control, QAccessible::Name), QString::fromUtf8(row.name));
        if (row.descriptionHolds != nullptr) {
            EXPECT_TRUE(accessibleText(row.control, QAccessible::Description)
                            .contains(QString::fromUtf8(row.descriptionHolds)))
                << accessibleText(row.control, QAccessible::Description).toStdString();
        }
    }
}

// A list's name is its current entry, as screen readers on this platform expect; its label
// reaches them through the "labelled by" relation.
TEST_F(KeyboardAccess, TheTimeZoneListIsLabelledByItsRowLabel) {
    startUp();
    QAccessibleInterface* face =
        QAccessible::queryAccessibleInterface(&window.control<QComboBox>(u"timezoneDrop"));
    // Stops the test here, because the loop below goes through this pointer.
    ASSERT_NE(face, nullptr);
    QStringList labels;
    // Each relation comes as a pair of the related interface and the kind of relation. All of them
    // are gathered, so a second label would fail the comparison as well as a missing one.
    for (const auto& [label, relation] : face->relations(QAccessible::Label)) {
        labels.append(label->text(QAccessible::Name));
    }
    EXPECT_EQ(labels, QStringList{"Time Zone"});
}

// The accessibility tree as a screen reader walks it: every shown control that can take the
// focus, and every text on screen, has a name.
TEST_F(KeyboardAccess, TheAccessibilityTreeNamesEveryShownControl) {
    startUp();
    // A stack of interfaces still to visit replaces recursion. The visiting order is of no
    // importance, since each control is judged by itself.
    std::vector<QAccessibleInterface*> pending = {
        QAccessible::queryAccessibleInterface(window.rootDlg.get())};
    int focusable = 0;
    while (!pending.empty()) {
        QAccessibleInterface* face = pending.back();
        pending.pop_back();
        ASSERT_NE(face, nullptr);
        // Children are pushed before the exclusions below, so skipping a node skips its own name
        // check only and its children are still visited.
        for (int i = 0; i < face->childCount(); ++i) {
            pending.push_back(face->child(i));
        }
        // Interfaces that do not belong to a widget, such as the entries of a list, give nullptr
        // here and are passed over.
        const auto* widget = qobject_cast<const QWidget*>(face->object());
        // Hidden widgets, the window itself and the inner frame of the alarm box need no name of
        // their own.
        if (widget == nullptr || !widget->isVisible() || widget == window.rootDlg.get() ||
            widget->objectName() == "parameterLFInner") {
            continue;
        }
        SCOPED_TRACE(widget->metaObject()->className() + std::string(" ") +
                     widget->objectName().toStdString());
        // Counts the controls that can take the focus, for the check after the loop.
        if (face->state().focusable) {
            ++focusable;
        }
        EXPECT_FALSE(face->text(QAccessible::Name).trimmed().isEmpty());
    }
    // The Tab walk above stops at 14 different controls, so fewer here means that the tree was cut
    // short and the name checks proved little.
    EXPECT_GE(focusable, 14) << "the walk did not reach the form's controls";
}

} // namespace
