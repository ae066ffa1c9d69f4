/*
 * Checks how the form shows a settings record and what the form's own controls change in return.
 * Most tests set fields of settingData, call reloadData() and read the controls; the others click
 * controls or call the toggle handlers and look at the flags, the trace or the record. A bad unit
 * or start mode is reported in a box and the reload goes on, while a value that a control cannot
 * show ends the reload with a returned message. Window and record live through a whole test, so
 * later steps build on what earlier ones left in the controls.
 */
#include "tests/support/window_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

using FormReload = WindowFixture;

TEST_F(FormReload, StartUpShowsTheDefaultRecord) {
    startUp();
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_TRUE(window.R1->isChecked());
    EXPECT_FALSE(window.R2->isChecked());
    EXPECT_EQ(window.recIntervalEntry->text(), "10");
    EXPECT_EQ(window.startDelayEntry->text(), "30");
    EXPECT_EQ(window.timezoneDrop->currentText(), "+0:00");
    EXPECT_FALSE(window.StopEnableCheckbutton->isChecked());
    EXPECT_EQ(window.pdfPasswordEntry->text(), "");
    // Temperatures are held in tenths and shown with one decimal, so 0 reads "0.0"; humidity is a
    // whole number and reads "0".
    for (QLineEdit* temperature :
         {window.h1Entry, window.l1Entry, window.h2Entry, window.l2Entry}) {
        EXPECT_EQ(temperature->text(), "0.0");
    }
    EXPECT_EQ(window.h1HumiEntry->text(), "0");
    EXPECT_EQ(window.l1HumiEntry->text(), "0");
    EXPECT_EQ(window.deviceIdEntry->text(), "");
    EXPECT_EQ(window.deviceTimeEntry->text(), "");
    // The fixture's clock does not follow the real time, so a fixed text can be expected.
    EXPECT_EQ(window.computerTimeEntry->text(), "05-03-2024 06:07:08");

    // The controls that are not on screen.
    EXPECT_TRUE(window.startManualMode->isChecked());
    EXPECT_TRUE(window.startTimeEntry->isReadOnly());
    EXPECT_EQ(window.startTimeEntry->text(), "");
    EXPECT_EQ(window.pdfTitleColorEntry->text(), "223E7D");
    EXPECT_EQ(window.languageDrop->currentText(), "русский язык");
    EXPECT_EQ(window.timeFormateDrop->currentText(), "DD-MM-YY");
    for (QComboBox* type : {window.h2Drop, window.h1Drop, window.l1Drop, window.l2Drop}) {
        EXPECT_EQ(type->currentText(), "Continuous");
    }
    for (QComboBox* time :
         {window.h2HourDrop, window.h2MinuteDrop, window.h2SecondDrop, window.h1HourDrop,
          window.h1MinuteDrop, window.h1SecondDrop, window.l1HourDrop, window.l1MinuteDrop,
          window.l1SecondDrop, window.l2HourDrop, window.l2MinuteDrop, window.l2SecondDrop}) {
        EXPECT_EQ(time->currentText(), "00");
    }
    for (ControlVariable* flag : {&window.chbth2, &window.chbth1, &window.chbtl1, &window.chbtl2}) {
        EXPECT_EQ(flag->get(), 0);
    }
    // The outer rules' buttons start disabled; an enabled rule in the record or a toggle of an
    // inner rule switches them on.
    EXPECT_FALSE(window.h2button->isEnabled());
    EXPECT_FALSE(window.l2button->isEnabled());
}

TEST_F(FormReload, ShowsTemperaturesAsTenthsAndNumbersFromTexts) {
    struct Case {
        FieldValue value;
        QString shown;
    };
    // A field may hold a number or a text, and both are read as tenths: 255 and "255" give 25.5.
    // The row -5 shows that the sign survives a whole part of 0, and " -55 " that surrounding
    // spaces are ignored.
    const Case cases[] = {{255, "25.5"},   {250, "25.0"},
                          {0, "0.0"},      {-5, "-0.5"},
                          {-300, "-30.0"}, {QString("255"), "25.5"},
                          {700, "70.0"},   {QString(" -55 "), "-5.5"}};
    for (const Case& c : cases) {
        settingData.h1temp = c.value;
        window.reloadData();
        EXPECT_EQ(window.h1Entry->text(), c.shown) << c.value.toText().toStdString();
    }

    // Numbers given as texts pick list entries as well: zone "27" selects +8:00 and language "1"
    // selects English. The interval is copied as it stands, so even "abc" appears in its entry.
    settingData.h1humi = QString("55");
    settingData.timezone = QString("27");
    settingData.recordInterval = QString("abc");
    settingData.pdfLanguage = QString("1");
    window.reloadData();
    EXPECT_EQ(window.h1HumiEntry->text(), "55");
    EXPECT_EQ(window.timezoneDrop->currentText(), "+8:00");
    EXPECT_EQ(window.recIntervalEntry->text(), "abc");
    EXPECT_EQ(window.languageDrop->currentText(), "English");
}

TEST_F(FormReload, TimedStartFillsTheEntryAndManualKeepsItsText) {
    startUp();
    settingData.startMode = 1;
    settingData.startTime = QString("2024-03-06 08:00:00");
    window.reloadData();
    EXPECT_TRUE(window.startTimedMode->isChecked());
    EXPECT_FALSE(window.startTimeEntry->isReadOnly());
    EXPECT_EQ(window.startTimeEntry->text(), "2024-03-06 08:00:00");

    // Back to manual start with no time in the record: the entry is locked again, but its old text
    // stays and is not replaced by the 0.
    settingData.startMode = 0;
    settingData.startTime = 0;
    window.reloadData();
    EXPECT_TRUE(window.startManualMode->isChecked());
    EXPECT_TRUE(window.startTimeEntry->isReadOnly());
    EXPECT_EQ(window.startTimeEntry->text(), "2024-03-06 08:00:00");
}

TEST_F(FormReload, EnabledOuterRulesSwitchTheirButtonsOnButNeverOff) {
    startUp();
    settingData.h2enable = 1;
    window.reloadData();
    EXPECT_TRUE(window.h2button->isEnabled());
    EXPECT_TRUE(window.h2button->isChecked());
    EXPECT_FALSE(window.l2button->isEnabled());

    // Clearing the flag takes the check mark away but leaves the button enabled, so a reload alone
    // does not return it to its start-up state.
    settingData.h2enable = 0;
    window.reloadData();
    EXPECT_TRUE(window.h2button->isEnabled());
    EXPECT_FALSE(window.h2button->isChecked());
}

TEST_F(FormReload, BadUnitOrStartModeShowsOneBoxAndFillsTheRest) {
    startUp();
    // Only 0 and 1 are units. The fields set next are shown after the unit, so their appearing
    // proves that the reload carried on past the box.
    settingData.tempStyle = 2;
    settingData.recordInterval = 15;
    settingData.l2second = 59;
    // Selects R2 beforehand, so that the check below can tell a unit left as it was from one reset
    // to the default.
    window.temperatureStyle.set(1);
    window.reloadData();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].kind, RecordingDialogs::Kind::Error);
    EXPECT_EQ(dialogs.boxes[0].title, "Hint");
    EXPECT_EQ(dialogs.boxes[0].text, "Template file data error!");
    EXPECT_TRUE(window.R2->isChecked());
    EXPECT_EQ(window.recIntervalEntry->text(), "15");
    EXPECT_EQ(window.l2SecondDrop->currentText(), "59");

    dialogs.boxes.clear();
    // The unit is made valid again, so the one box expected now can only come from the start mode.
    settingData.tempStyle = 0;
    settingData.startMode = 7;
    window.reloadData();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "Template file data error!");
    EXPECT_TRUE(window.startManualMode->isChecked());
}

TEST_F(FormReload, ValueThatCannotBeShownStopsAtItsControl) {
    startUp();
    settingData.pdfPassword = QString("secret");
    settingData.pdfLanguage = 3;
    settingData.pdfTimeformat = 2;
    settingData.h1temp = 123;
    // Controls are filled in a fixed order and the reload stops at the first one that fails. The
    // password comes before the language and is already new; the time format and the temperature
    // come after it and keep their old contents. A failed reload therefore leaves the form partly
    // updated.
    EXPECT_EQ(window.reloadData(), "languageDrop cannot show the value '3'");
    EXPECT_EQ(window.pdfPasswordEntry->text(), "secret");
    EXPECT_EQ(window.languageDrop->currentText(), "русский язык");
    EXPECT_EQ(window.timeFormateDrop->currentText(), "DD-MM-YY");
    EXPECT_EQ(window.h1Entry->text(), "0.0");

    struct Case {
        const char* what;
        // A pointer to member lets each row name the field it spoils.
        FieldValue SETTINGDATA::*field;
        FieldValue value;
    };
    const Case unshowable[] = {
        {"humidity text", &SETTINGDATA::h1humi, QString("5.5")},
        {"stop flag text", &SETTINGDATA::setKeyStopEnable, QString("yes")},
        {"hour 100", &SETTINGDATA::h2hour, 100},
        {"minute 60", &SETTINGDATA::l1minute, 60},
        {"zone 33", &SETTINGDATA::timezone, 33},
        {"temperature text", &SETTINGDATA::l2temp, QString("warm")},
    };
    for (const Case& c : unshowable) {
        // Each row starts from a fresh record, so its one bad value is the only possible cause of
        // the failure.
        SETTINGDATA fresh;
        fresh.*c.field = c.value;
        settingData = fresh;
        // A returned value means failure here: it holds the message, and a reload that worked
        // returns none.
        EXPECT_TRUE(window.reloadData().has_value()) << c.what;
    }
}

TEST_F(FormReload, ZoneWithoutValueLeavesTheListAsItWas) {
    startUp();
    settingData.timezone = 27;
    window.reloadData();
    // An empty field is not an error, unlike zone 33 above: the list keeps the +8:00 chosen by 27.
    settingData.timezone = FieldValue();
    window.reloadData();
    EXPECT_EQ(window.timezoneDrop->currentText(), "+8:00");
}

TEST_F(FormReload, AlarmRuleTogglesCoupleTheFlags) {
    struct Case {
        void (MainDlg::*toggle)();
        int h1, l1; // flags before
        int h2After, h1After, l1After, l2After;
        bool outerEnabled;
    };
    // Each toggle is called after its own flag has changed. It copies that flag to the other inner
    // rule, clears both outer flags and enables the outer buttons only if the flag is 1. In the
    // second row h1 is 1 and l1 is 0: l1 becomes 1, h2 and l2 drop to 0, and both buttons are
    // enabled.
    const Case cases[] = {
        {&MainDlg::changeRuleEnableh1, 0, 1, 0, 0, 0, 0, false},
        {&MainDlg::changeRuleEnableh1, 1, 0, 0, 1, 1, 0, true},
        {&MainDlg::changeRuleEnablel1, 1, 0, 0, 0, 0, 0, false},
        {&MainDlg::changeRuleEnablel1, 0, 1, 0, 1, 1, 0, true},
    };
    for (const Case& c : cases) {
        // The outer flags start at 1, so that their being cleared can be seen.
        window.chbth2.set(1);
        window.chbtl2.set(1);
        window.chbth1.set(c.h1);
        window.chbtl1.set(c.l1);
        (window.*c.toggle)();
        EXPECT_EQ(window.chbth2.get(), c.h2After);
        EXPECT_EQ(window.chbth1.get(), c.h1After);
        EXPECT_EQ(window.chbtl1.get(), c.l1After);
        EXPECT_EQ(window.chbtl2.get(), c.l2After);
        EXPECT_EQ(window.h2button->isEnabled(), c.outerEnabled);
        EXPECT_EQ(window.l2button->isEnabled(), c.outerEnabled);
    }

    // A flag other than 0 or 1 changes nothing.
    window.chbth1.set(5);
    window.chbth2.set(1);
    window.changeRuleEnableh1();
    EXPECT_EQ(window.chbth2.get(), 1);
}

TEST_F(FormReload, UnitClickOnlyTracesAndStartModeClickReachesTheRecord) {
    startUp();
    window.R2->click();
    window.R1->click();
    // The whole trace is compared, so a click that wrote anything besides its unit number would
    // fail here.
    EXPECT_EQ(capture.lines(), QStringList({"1", "0"}));
    EXPECT_EQ(settingData.tempStyle, FieldValue(0));

    window.startTimeEntry->setText("kept");
    // A click on a start mode writes the record at once, without a reload, and locks or frees the
    // time entry without touching its text.
    window.startTimedMode->click();
    EXPECT_EQ(settingData.startMode, FieldValue(1));
    EXPECT_FALSE(window.startTimeEntry->isReadOnly());
    EXPECT_EQ(window.startTimeEntry->text(), "kept");
    window.startManualMode->click();
    EXPECT_EQ(settingData.startMode, FieldValue(0));
    EXPECT_TRUE(window.startTimeEntry->isReadOnly());
}

TEST_F(FormReload, ComputerClockShowsLocalTimeOfTheVirtualClock) {
    // 13:07:09 UTC with an offset of 3600 seconds gives the 14:07:09 expected below. The second
    // window takes this clock and shares the fixture's other parts.
    VirtualClock local(QDateTime(QDate(2024, 3, 5), QTime(13, 7, 9), Qt::UTC), 3600);
    MainDlg other(AppContext{settingData, deviceMode, local, dialogs, capture.trace, link, secrets});
    other.updateComputerTime();
    EXPECT_EQ(other.computerTimeEntry->text(), "05-03-2024 14:07:09");
    EXPECT_FALSE(other.computerTimeEntry->isEnabled());
    // Moves the virtual clock on by one second; the entry follows at the next update call.
    local.sleep(std::chrono::seconds(1));
    other.updateComputerTime();
    EXPECT_EQ(other.computerTimeEntry->text(), "05-03-2024 14:07:10");
}

} // namespace
