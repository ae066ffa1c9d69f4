/*
 * Checks the main window against a table of expected controls, then its texts, states and position
 * on the screen. Widgets are reached by object name, through Qt's own child search or through the
 * fixture's window.control. Tests that look at visibility, final geometry or the shown window call
 * startUp() first; the others work on a window that is built but not yet shown. The placements
 * table feeds three tests, so changing a row moves the geometry check, the name lookup and the
 * visible-control count together.
 */
#include "tests/support/window_fixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <stdexcept>

namespace {

// Marks a width or height that must equal the widget's own sizeHint(), which varies with font and
// style. A real expected size is never negative, so -1 cannot be mistaken for one.
constexpr int natural = -1;

// One row of the expected layout. The position is relative to the parent widget, so rows with
// inFrame set count from the corner of parameterLFInner, not of the window. When placed is false
// the four numbers are never read.
struct Placement {
    const char* name;
    bool inFrame;
    bool placed;
    int x, y, width, height;
};

// Every named control, in creation order; unplaced controls must exist but stay hidden.
const Placement placements[] = {
    {"imgLable", false, true, 480, 10, 200, 69},
    {"R1", false, true, 180, 10, natural, natural},
    {"R2", false, true, 250, 10, natural, natural},
    {"deviceIdEntry", false, true, 180, 40, 150, natural},
    {"recIntervalEntry", false, true, 180, 70, 50, natural},
    {"startDelayEntry", false, true, 180, 100, 50, natural},
    {"deviceTimeEntry", false, true, 180, 130, 150, natural},
    {"computerTimeEntry", false, true, 180, 160, 150, natural},
    {"timezoneDrop", false, true, 180, 190, 150, natural},
    {"StopEnableCheckbutton", false, true, 180, 220, 150, natural},
    {"startManualMode", false, false, 0, 0, 0, 0},
    {"startTimedMode", false, false, 0, 0, 0, 0},
    {"startTimeEntry", false, false, 0, 0, 0, 0},
    {"pdfCompanyEntry", false, false, 0, 0, 0, 0},
    {"pdfURLEntry", false, false, 0, 0, 0, 0},
    {"pdfTitleEntry", false, false, 0, 0, 0, 0},
    {"pdfTitleColorEntry", false, false, 0, 0, 0, 0},
    {"pdfShipmentIDEntry", false, false, 0, 0, 0, 0},
    {"languageDrop", false, false, 0, 0, 0, 0},
    {"timeFormateDrop", false, false, 0, 0, 0, 0},
    {"pdfPasswordEntry", false, true, 180, 430, 280, natural},
    {"parameterLF", false, true, 350, 10, 530, 200},
    {"h2button", true, false, 0, 0, 0, 0},
    {"h2Entry", true, false, 0, 0, 0, 0},
    {"h2Drop", true, false, 0, 0, 0, 0},
    {"h2HourDrop", true, false, 0, 0, 0, 0},
    {"h2MinuteDrop", true, false, 0, 0, 0, 0},
    {"h2SecondDrop", true, false, 0, 0, 0, 0},
    {"h1Entry", true, true, 120, 70, 100, natural},
    {"h1HumiEntry", true, true, 320, 70, 100, natural},
    {"h1Drop", true, false, 0, 0, 0, 0},
    {"h1HourDrop", true, false, 0, 0, 0, 0},
    {"h1MinuteDrop", true, false, 0, 0, 0, 0},
    {"h1SecondDrop", true, false, 0, 0, 0, 0},
    {"l1Entry", true, true, 120, 100, 100, natural},
    {"l1HumiEntry", true, true, 320, 100, 100, natural},
    {"l1Drop", true, false, 0, 0, 0, 0},
    {"l1HourDrop", true, false, 0, 0, 0, 0},
    {"l1MinuteDrop", true, false, 0, 0, 0, 0},
    {"l1SecondDrop", true, false, 0, 0, 0, 0},
    {"l2button", true, false, 0, 0, 0, 0},
    {"l2Entry", true, false, 0, 0, 0, 0},
    {"l2Drop", true, false, 0, 0, 0, 0},
    {"l2HourDrop", true, false, 0, 0, 0, 0},
    {"l2MinuteDrop", true, false, 0, 0, 0, 0},
    {"l2SecondDrop", true, false, 0, 0, 0, 0},
    {"buttonLoadTemplate", false, false, 0, 0, 0, 0},
    {"buttonSaveTemplate", false, false, 0, 0, 0, 0},
    {"buttonRegeneratePDF", false, false, 0, 0, 0, 0},
    {"buttonReadDevice", false, true, 480, 350, 180, 70},
    {"buttonSaveDevice", false, true, 680, 350, 180, 70},
    {"buttonrestoreDevice", false, false, 0, 0, 0, 0},
    {"buttonresetDevice", false, false, 0, 0, 0, 0},
};

using MainDlgLayout = WindowFixture;

// Walks the table once and checks parent, visibility and geometry for each row. startUp() has to
// come first, because isVisible() is false for a child as long as its window is not shown.
TEST_F(MainDlgLayout, EveryControlStandsAtItsPlaceOrIsBuiltHidden) {
    startUp();
    QWidget* root = window.rootDlg.get();
    QWidget* frameInner = root->findChild<QWidget*>("parameterLFInner");
    // The frame's inner widget is the expected parent of the inFrame rows, so a null here would
    // make their parent checks meaningless.
    ASSERT_NE(frameInner, nullptr);
    for (const Placement& expected : placements) {
        SCOPED_TRACE(expected.name);
        auto* control = root->findChild<QWidget*>(expected.name);
        // Ends the whole test instead of moving on to the next row, since the pointer is
        // dereferenced just below.
        ASSERT_NE(control, nullptr);
        // Compares the direct parent. findChild searches the whole tree, so it would also find a
        // control that had been put into the wrong container.
        EXPECT_EQ(control->parentWidget(), expected.inFrame ? frameInner : root);
        EXPECT_EQ(control->isVisible(), expected.placed);
        // A hidden control has no agreed place, so its geometry is left unchecked.
        if (!expected.placed) {
            continue;
        }
        const QRect geometry = control->geometry();
        EXPECT_EQ(geometry.topLeft(), QPoint(expected.x, expected.y));
        // For example, buttonReadDevice must be exactly 180 wide and 70 high, while deviceIdEntry
        // must be 150 wide but as high as its own size hint.
        EXPECT_EQ(geometry.width(),
                  expected.width == natural ? control->sizeHint().width() : expected.width);
        EXPECT_EQ(geometry.height(),
                  expected.height == natural ? control->sizeHint().height() : expected.height);
    }
}

// Each control is reached by its own name alone; a wrong name or type is a loud failure.
TEST_F(MainDlgLayout, TheWindowGivesEachControlByItsNameAndRefusesOthers) {
    for (const Placement& expected : placements) {
        SCOPED_TRACE(expected.name);
        const QString name = QString::fromLatin1(expected.name);
        // The search is recursive, so exactly one match means the name is unique in the whole
        // window. With two matches, findChild could return either and a lookup by name would be
        // ambiguous.
        ASSERT_EQ(window.rootDlg->findChildren<QWidget*>(name).size(), 1);
        // Compares addresses: the fixture's lookup must give the very widget Qt finds, not merely
        // one of the same type.
        EXPECT_EQ(&window.control<QWidget>(name), window.rootDlg->findChild<QWidget*>(name));
    }
    EXPECT_EQ(window.control<QLabel>(u"progressLine").accessibleName(), "Command progress");
    // Two letters are swapped on purpose, so no widget carries this name.
    EXPECT_THROW(window.control<QLineEdit>(u"h1Entyr"), std::logic_error);
    // The name is right this time, as it stands in the table; the type asked for is what gets
    // refused.
    EXPECT_THROW(window.control<QComboBox>(u"h1Entry"), std::logic_error);
    EXPECT_THROW(window.controlVariable(u"chbth3"), std::logic_error);
}

TEST_F(MainDlgLayout, EachControlVariableShowsInItsOwnButtons) {
    struct Case {
        const char16_t* variable;
        int value;
        const char16_t* checkedButton;
    };
    // Each two-way variable is set to 1 before 0. R1 and startManualMode are already checked in a
    // freshly built window, so testing 0 first would pass even if set() did nothing.
    const Case cases[] = {
        {u"temperatureStyle", 1, u"R2"},
        {u"temperatureStyle", 0, u"R1"},
        {u"startMode", 1, u"startTimedMode"},
        {u"startMode", 0, u"startManualMode"},
        {u"chbtKeyStopEnable", 1, u"StopEnableCheckbutton"},
        {u"chbth2", 1, u"h2button"},
        {u"chbtl2", 1, u"l2button"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringView(c.variable).toString().toStdString());
        window.controlVariable(c.variable).set(c.value);
        // Reads the value back through a second lookup, so it has to live in the window and not in
        // the object the first lookup returned.
        EXPECT_EQ(window.controlVariable(c.variable).get(), c.value);
        EXPECT_TRUE(window.control<QAbstractButton>(c.checkedButton).isChecked());
    }
    // These two variables have no button in the cases above. Setting one and finding the other
    // still 0 shows that they do not share a value.
    window.controlVariable(u"chbth1").set(1);
    EXPECT_EQ(window.controlVariable(u"chbth1").get(), 1);
    EXPECT_EQ(window.controlVariable(u"chbtl1").get(), 0);
}

TEST_F(MainDlgLayout, ShowsThirtyThreeControlsInAFixedTitledWindow) {
    startUp();
    QWidget* root = window.rootDlg.get();
    EXPECT_EQ(root->windowTitle(), "Kelvane config tool V1.0");
    EXPECT_EQ(root->size(), QSize(900, 500));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(root->minimumSize(), QSize(900, 500));
    EXPECT_EQ(root->maximumSize(), QSize(900, 500));

    // The labels that no code names, with their texts and places.
    struct LabelAt {
        QString text;
        QPoint topLeft;
        bool inFrame;
    };
    // Text alone does not identify a label, as "Min(s)" occurs twice. The position tells the two
    // apart: one stands at y 70 beside the recording interval, the other at y 100 beside the start
    // delay.
    const LabelAt labels[] = {
        {"Temperature", {20, 10}, false},
        {"Device ID", {20, 40}, false},
        {"Recording Interval", {20, 70}, false},
        {"Min(s)", {280, 70}, false},
        {"Start Delay", {20, 100}, false},
        {"Min(s)", {280, 100}, false},
        {"Device Time", {20, 130}, false},
        {"Local Computer Time", {20, 160}, false},
        {"Time Zone", {20, 190}, false},
        {"PDF Password", {20, 430}, false},
        {"Pay attention! If you forget your password, you won't be able to open the PDF "
         "report!",
         {465, 430},
         false},
        {"Temperature (°C)", {20, 10}, true},
        {"Humidity (%)", {270, 10}, true},
        {"Higher", {70, 70}, true},
        {"Lower", {70, 100}, true},
    };
    int visibleLabels = 0;
    for (const LabelAt& expected : labels) {
        SCOPED_TRACE(expected.text.toStdString());
        bool found = false;
        // These labels have no name to look up, so every QLabel in the window is compared by text,
        // place, container and visibility.
        for (QLabel* label : root->findChildren<QLabel*>()) {
            // The parent is never null here, because each label found is a descendant of root.
            const bool inFrame = label->parentWidget()->objectName() == "parameterLFInner";
            if (label->text() == expected.text && label->pos() == expected.topLeft &&
                inFrame == expected.inFrame && label->isVisible()) {
                found = true;
            }
        }
        EXPECT_TRUE(found);
        // Counts expected entries that were found, not labels on the screen, so an extra label in
        // the window would not change the sum.
        visibleLabels += found ? 1 : 0;
    }
    // 15 labels plus the 18 named controls placed in the layout table.
    int placedNamed = 0;
    // imgLable is a QLabel too, but it is counted here and is absent from the list above, so
    // nothing is counted twice: 15 + 18 = 33.
    for (const Placement& placement : placements) {
        placedNamed += placement.placed ? 1 : 0;
    }
    EXPECT_EQ(visibleLabels + placedNamed, 33);
}

TEST_F(MainDlgLayout, ControlsCarryTheirTextsStatesAndColours) {
    startUp();
    EXPECT_EQ(window.control<QRadioButton>(u"R1").text(), "°C");
    EXPECT_EQ(window.control<QRadioButton>(u"R2").text(), "°F");
    EXPECT_EQ(window.control<QCheckBox>(u"StopEnableCheckbutton").text(), "Enable Stop Button");
    EXPECT_EQ(window.control<QGroupBox>(u"parameterLF").title(), "Alarm Parameter");
    // The ampersand is part of what text() returns. Qt draws it as an underlined letter and makes
    // Alt+R the button's shortcut.
    EXPECT_EQ(window.control<QPushButton>(u"buttonReadDevice").text(), "&Read Device");
    EXPECT_EQ(window.control<QPushButton>(u"buttonSaveDevice").text(), "&Save to Device");
    EXPECT_EQ(window.control<QPushButton>(u"buttonLoadTemplate").text(), "Load Template");
    EXPECT_EQ(window.control<QPushButton>(u"buttonSaveTemplate").text(), "Save Template");
    EXPECT_EQ(window.control<QPushButton>(u"buttonRegeneratePDF").text(), "Generate PDF");
    EXPECT_EQ(window.control<QPushButton>(u"buttonrestoreDevice").text(), "Restore");
    EXPECT_EQ(window.control<QPushButton>(u"buttonresetDevice").text(), "Mode=2");
    // Only the colour is looked for, so the rest of the style sheet may change without breaking
    // this test.
    EXPECT_TRUE(window.control<QPushButton>(u"buttonReadDevice").styleSheet().contains("#FF7226"));
    EXPECT_TRUE(
        window.control<QPushButton>(u"buttonLoadTemplate").styleSheet().contains("#169BD5"));

    // The device entries cannot be typed into; only the device time can be selected.
    EXPECT_FALSE(window.control<QLineEdit>(u"deviceIdEntry").isEnabled());
    EXPECT_TRUE(window.control<QLineEdit>(u"deviceTimeEntry").isEnabled());
    EXPECT_TRUE(window.control<QLineEdit>(u"deviceTimeEntry").isReadOnly());
    EXPECT_FALSE(window.control<QLineEdit>(u"computerTimeEntry").isEnabled());
    // The list holds pointers because control() hands out references, which an initializer list
    // cannot store.
    for (QComboBox* seconds :
         {&window.control<QComboBox>(u"h2SecondDrop"), &window.control<QComboBox>(u"h1SecondDrop"),
          &window.control<QComboBox>(u"l1SecondDrop"),
          &window.control<QComboBox>(u"l2SecondDrop")}) {
        EXPECT_FALSE(seconds->isEnabled());
    }
    EXPECT_FALSE(window.control<QComboBox>(u"timezoneDrop").isEditable());
    EXPECT_FALSE(window.control<QLabel>(u"imgLable").pixmap().isNull());
    // Same size as the label's row in the placements table, 200 by 69, so the picture fills its
    // label without being cut.
    EXPECT_EQ(window.control<QLabel>(u"imgLable").pixmap().size(), QSize(200, 69));
    EXPECT_TRUE(window.control<QLabel>(u"imgLable").pixmap().hasAlphaChannel());
}

// Leaves out startUp() on purpose, to pin the state between building the window and filling it.
TEST_F(MainDlgLayout, BuiltWindowHoldsEmptyControlsBeforeStartUp) {
    EXPECT_TRUE(window.control<QLineEdit>(u"recIntervalEntry").text().isEmpty());
    // Qt reports index -1 when a combo box has no current item, as when its list is still empty.
    EXPECT_EQ(window.control<QComboBox>(u"timezoneDrop").currentIndex(), -1);
    EXPECT_EQ(window.control<QComboBox>(u"languageDrop").currentIndex(), -1);
    // Both radio pairs already have a choice before any settings are loaded, matching the value 0
    // of temperatureStyle and startMode.
    EXPECT_TRUE(window.control<QRadioButton>(u"R1").isChecked());
    EXPECT_TRUE(window.control<QRadioButton>(u"startManualMode").isChecked());
    EXPECT_FALSE(window.rootDlg->isVisible());
}

struct Centring {
    QSize screen;
    QPoint topLeft;
};

// Half of the space left around a 900 by 500 window, rounded toward zero. A width of 1365 leaves
// 465, and 232.5 becomes 232. A width of 799 leaves -101, and -50.5 becomes -50, where rounding
// down would give -51. A screen narrower than the window therefore gives a negative left edge, not
// zero.
TEST(MainDlgCentring, TruncatesTowardZero) {
    const Centring cases[] = {
        {{1366, 768}, {233, 134}}, {{1365, 767}, {232, 133}}, {{800, 600}, {-50, 50}},
        {{799, 600}, {-50, 50}},   {{900, 500}, {0, 0}},      {{1920, 1080}, {510, 290}},
    };
    for (const Centring& c : cases) {
        EXPECT_EQ(MainDlg::centredTopLeft(c.screen), c.topLeft)
            << c.screen.width() << "x" << c.screen.height();
    }
}

// Uses the first screen size of the cases above, to show that the computed corner really reaches
// the shown window: (1366 - 900) / 2 = 233 and (768 - 500) / 2 = 134.
TEST_F(MainDlgLayout, ShowPlacesTheWindowCentred) {
    startUp(QSize(1366, 768));
    EXPECT_EQ(window.rootDlg->pos(), QPoint(233, 134));
}

} // namespace
