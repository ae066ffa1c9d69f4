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
    EXPECT_TRUE(window.control<QRadioButton>(u"R1").isChecked());
    EXPECT_FALSE(window.control<QRadioButton>(u"R2").isChecked());
    EXPECT_EQ(window.control<QLineEdit>(u"recIntervalEntry").text(), "10");
    EXPECT_EQ(window.control<QLineEdit>(u"startDelayEntry").text(), "30");
    EXPECT_EQ(window.control<QComboBox>(u"timezoneDrop").currentText(), "+0:00");
    EXPECT_FALSE(window.control<QCheckBox>(u"StopEnableCheckbutton").isChecked());
    EXPECT_EQ(window.control<QLineEdit>(u"pdfPasswordEntry").text(), "");
    for (QLineEdit* temperature :
         {&window.control<QLineEdit>(u"h1Entry"), &window.control<QLineEdit>(u"l1Entry"),
          &window.control<QLineEdit>(u"h2Entry"), &window.control<QLineEdit>(u"l2Entry")}) {
        EXPECT_EQ(temperature->text(), "0.0");
    }
    EXPECT_EQ(window.control<QLineEdit>(u"h1HumiEntry").text(), "0");
    EXPECT_EQ(window.control<QLineEdit>(u"l1HumiEntry").text(), "0");
    EXPECT_EQ(window.control<QLineEdit>(u"deviceIdEntry").text(), "");
    EXPECT_EQ(window.control<QLineEdit>(u"deviceTimeEntry").text(), "");
    EXPECT_EQ(window.control<QLineEdit>(u"computerTimeEntry").text(), "05-03-2024 06:07:08");

    // The controls that are not on screen.
    EXPECT_TRUE(window.control<QRadioButton>(u"startManualMode").isChecked());
    EXPECT_TRUE(window.control<QLineEdit>(u"startTimeEntry").isReadOnly());
    EXPECT_EQ(window.control<QLineEdit>(u"startTimeEntry").text(), "");
    EXPECT_EQ(window.control<QLineEdit>(u"pdfTitleColorEntry").text(), "223E7D");
    EXPECT_EQ(window.control<QComboBox>(u"languageDrop").currentText(), "русский язык");
    EXPECT_EQ(window.control<QComboBox>(u"timeFormateDrop").currentText(), "DD-MM-YY");
    for (QComboBox* type :
         {&window.control<QComboBox>(u"h2Drop"), &window.control<QComboBox>(u"h1Drop"),
          &window.control<QComboBox>(u"l1Drop"), &window.control<QComboBox>(u"l2Drop")}) {
        EXPECT_EQ(type->currentText(), "Continuous");
    }
    for (QComboBox* time :
         {&window.control<QComboBox>(u"h2HourDrop"), &window.control<QComboBox>(u"h2MinuteDrop"),
          &window.control<QComboBox>(u"h2SecondDrop"), &window.control<QComboBox>(u"h1HourDrop"),
          &window.control<QComboBox>(u"h1MinuteDrop"), &window.control<QComboBox>(u"h1SecondDrop"),
          &window.control<QComboBox>(u"l1HourDrop"), &window.control<QComboBox>(u"l1MinuteDrop"),
          &window.control<QComboBox>(u"l1SecondDrop"), &window.control<QComboBox>(u"l2HourDrop"),
          &window.control<QComboBox>(u"l2MinuteDrop"),
          &window.control<QComboBox>(u"l2SecondDrop")}) {
        EXPECT_EQ(time->currentText(), "00");
    }
    for (ControlVariable* flag :
         {&window.controlVariable(u"chbth2"), &window.controlVariable(u"chbth1"),
          &window.controlVariable(u"chbtl1"), &window.controlVariable(u"chbtl2")}) {
        EXPECT_EQ(flag->get(), 0);
    }
    EXPECT_FALSE(window.control<QCheckBox>(u"h2button").isEnabled());
    EXPECT_FALSE(window.control<QCheckBox>(u"l2button").isEnabled());
}

TEST_F(FormReload, AtStartUpAValueThatCannotBeShownIsWrittenToStandardErrorOnly) {
    settingData.h2hour = 100;
    testing::internal::CaptureStderr();
    startUp();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Unhandled failure in an event handler: h2HourDrop cannot show the value '100'\n");
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(FormReload, ShowsTemperaturesAsTenthsAndNumbersFromTexts) {
    struct Case {
        FieldValue value;
        QString shown;
    };
    const Case cases[] = {{255, "25.5"},   {250, "25.0"},
                          {0, "0.0"},      {-5, "-0.5"},
                          {-300, "-30.0"}, {QString("255"), "25.5"},
                          {700, "70.0"},   {QString(" -55 "), "-5.5"}};
    for (const Case& c : cases) {
        settingData.h1temp = c.value;
        EXPECT_FALSE(window.reloadData());
        EXPECT_EQ(window.control<QLineEdit>(u"h1Entry").text(), c.shown)
            << c.value.toText().toStdString();
    }

    settingData.h1humi = QString("55");
    settingData.timezone = QString("27");
    settingData.recordInterval = QString("abc");
    settingData.pdfLanguage = QString("1");
    EXPECT_FALSE(window.reloadData());
    EXPECT_EQ(window.control<QLineEdit>(u"h1HumiEntry").text(), "55");
    EXPECT_EQ(window.control<QComboBox>(u"timezoneDrop").currentText(), "+8:00");
    EXPECT_EQ(window.control<QLineEdit>(u"recIntervalEntry").text(), "abc");
    EXPECT_EQ(window.control<QComboBox>(u"languageDrop").currentText(), "English");
}

TEST_F(FormReload, TimedStartFillsTheEntryAndManualKeepsItsText) {
    startUp();
    settingData.startMode = 1;
    settingData.startTime = QString("2024-03-06 08:00:00");
    EXPECT_FALSE(window.reloadData());
    EXPECT_TRUE(window.control<QRadioButton>(u"startTimedMode").isChecked());
    EXPECT_FALSE(window.control<QLineEdit>(u"startTimeEntry").isReadOnly());
    EXPECT_EQ(window.control<QLineEdit>(u"startTimeEntry").text(), "2024-03-06 08:00:00");

    settingData.startMode = 0;
    settingData.startTime = 0;
    EXPECT_FALSE(window.reloadData());
    EXPECT_TRUE(window.control<QRadioButton>(u"startManualMode").isChecked());
    EXPECT_TRUE(window.control<QLineEdit>(u"startTimeEntry").isReadOnly());
    EXPECT_EQ(window.control<QLineEdit>(u"startTimeEntry").text(), "2024-03-06 08:00:00");
}

TEST_F(FormReload, EnabledOuterRulesSwitchTheirButtonsOnButNeverOff) {
    startUp();
    settingData.h2enable = 1;
    EXPECT_FALSE(window.reloadData());
    EXPECT_TRUE(window.control<QCheckBox>(u"h2button").isEnabled());
    EXPECT_TRUE(window.control<QCheckBox>(u"h2button").isChecked());
    EXPECT_FALSE(window.control<QCheckBox>(u"l2button").isEnabled());

    settingData.h2enable = 0;
    EXPECT_FALSE(window.reloadData());
    EXPECT_TRUE(window.control<QCheckBox>(u"h2button").isEnabled());
    EXPECT_FALSE(window.control<QCheckBox>(u"h2button").isChecked());
}

TEST_F(FormReload, BadUnitOrStartModeShowsOneBoxAndFillsTheRest) {
    startUp();
    settingData.tempStyle = 2;
    settingData.recordInterval = 15;
    settingData.l2second = 59;
    window.controlVariable(u"temperatureStyle").set(1);
    EXPECT_FALSE(window.reloadData());
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].kind, RecordingDialogs::Kind::Error);
    EXPECT_EQ(dialogs.boxes[0].title, "Hint");
    EXPECT_EQ(dialogs.boxes[0].text, "Template file data error!");
    EXPECT_TRUE(window.control<QRadioButton>(u"R2").isChecked());
    EXPECT_EQ(window.control<QLineEdit>(u"recIntervalEntry").text(), "15");
    EXPECT_EQ(window.control<QComboBox>(u"l2SecondDrop").currentText(), "59");

    dialogs.boxes.clear();
    settingData.tempStyle = 0;
    settingData.startMode = 7;
    EXPECT_FALSE(window.reloadData());
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "Template file data error!");
    EXPECT_TRUE(window.control<QRadioButton>(u"startManualMode").isChecked());
}

TEST_F(FormReload, ValueThatCannotBeShownStopsAtItsControl) {
    startUp();
    settingData.pdfPassword = QString("secret");
    settingData.pdfLanguage = 3;
    settingData.pdfTimeformat = 2;
    settingData.h1temp = 123;
    EXPECT_EQ(window.reloadData().value_or(QString()), "languageDrop cannot show the value '3'");
    EXPECT_EQ(window.control<QLineEdit>(u"pdfPasswordEntry").text(), "secret");
    EXPECT_EQ(window.control<QComboBox>(u"languageDrop").currentText(), "русский язык");
    EXPECT_EQ(window.control<QComboBox>(u"timeFormateDrop").currentText(), "DD-MM-YY");
    EXPECT_EQ(window.control<QLineEdit>(u"h1Entry").text(), "0.0");

    struct Case {
        const char* what;
        FieldValue SETTINGDATA::*field;
        FieldValue value;
        const char* failure; // what the reload gives
    };
    const Case unshowable[] = {
        {"humidity text", &SETTINGDATA::h1humi, QString("5.5"),
         "h1HumiEntry cannot show the value '5.5'"},
        {"stop flag text", &SETTINGDATA::setKeyStopEnable, QString("yes"),
         "StopEnableCheckbutton cannot show the value 'yes'"},
        {"hour 100", &SETTINGDATA::h2hour, 100, "h2HourDrop cannot show the value '100'"},
        {"minute 60", &SETTINGDATA::l1minute, 60, "l1MinuteDrop cannot show the value '60'"},
        {"zone 33", &SETTINGDATA::timezone, 33, "timezoneDrop cannot show the value '33'"},
        {"temperature text", &SETTINGDATA::l2temp, QString("warm"),
         "l2Entry cannot show the value 'warm'"},
    };
    for (const Case& c : unshowable) {
        SETTINGDATA fresh;
        fresh.*c.field = c.value;
        settingData = fresh;
        EXPECT_EQ(window.reloadData().value_or(QString()), c.failure) << c.what;
    }
}

TEST_F(FormReload, ZoneWithoutValueLeavesTheListAsItWas) {
    startUp();
    settingData.timezone = 27;
    EXPECT_FALSE(window.reloadData());
    settingData.timezone = FieldValue();
    EXPECT_FALSE(window.reloadData());
    EXPECT_EQ(window.control<QComboBox>(u"timezoneDrop").currentText(), "+8:00");
}

TEST_F(FormReload, AlarmRuleTogglesCoupleTheFlags) {
    struct Case {
        void (MainDlg::*toggle)();
        int h1, l1; // flags before
        int h2After, h1After, l1After, l2After;
        bool outerEnabled;
    };
    const Case cases[] = {
        {&MainDlg::changeRuleEnableh1, 0, 1, 0, 0, 0, 0, false},
        {&MainDlg::changeRuleEnableh1, 1, 0, 0, 1, 1, 0, true},
        {&MainDlg::changeRuleEnablel1, 1, 0, 0, 0, 0, 0, false},
        {&MainDlg::changeRuleEnablel1, 0, 1, 0, 1, 1, 0, true},
    };
    for (const Case& c : cases) {
        window.controlVariable(u"chbth2").set(1);
        window.controlVariable(u"chbtl2").set(1);
        window.controlVariable(u"chbth1").set(c.h1);
        window.controlVariable(u"chbtl1").set(c.l1);
        (window.*c.toggle)();
        EXPECT_EQ(window.controlVariable(u"chbth2").get(), c.h2After);
        EXPECT_EQ(window.controlVariable(u"chbth1").get(), c.h1After);
        EXPECT_EQ(window.controlVariable(u"chbtl1").get(), c.l1After);
        EXPECT_EQ(window.controlVariable(u"chbtl2").get(), c.l2After);
        EXPECT_EQ(window.control<QCheckBox>(u"h2button").isEnabled(), c.outerEnabled);
        EXPECT_EQ(window.control<QCheckBox>(u"l2button").isEnabled(), c.outerEnabled);
    }

    // A flag other than 0 or 1 changes nothing.
    window.controlVariable(u"chbth1").set(5);
    window.controlVariable(u"chbth2").set(1);
    window.changeRuleEnableh1();
    EXPECT_EQ(window.controlVariable(u"chbth2").get(), 1);
}

TEST_F(FormReload, UnitClickOnlyTracesAndStartModeClickReachesTheRecord) {
    startUp();
    window.control<QRadioButton>(u"R2").click();
    window.control<QRadioButton>(u"R1").click();
    EXPECT_EQ(capture.lines(), QStringList({"1", "0"}));
    EXPECT_EQ(settingData.tempStyle, FieldValue(0));

    window.control<QLineEdit>(u"startTimeEntry").setText("kept");
    window.control<QRadioButton>(u"startTimedMode").click();
    EXPECT_EQ(settingData.startMode, FieldValue(1));
    EXPECT_FALSE(window.control<QLineEdit>(u"startTimeEntry").isReadOnly());
    EXPECT_EQ(window.control<QLineEdit>(u"startTimeEntry").text(), "kept");
    window.control<QRadioButton>(u"startManualMode").click();
    EXPECT_EQ(settingData.startMode, FieldValue(0));
    EXPECT_TRUE(window.control<QLineEdit>(u"startTimeEntry").isReadOnly());
}

TEST_F(FormReload, ComputerClockShowsLocalTimeOfTheVirtualClock) {
    VirtualClock local(QDateTime(QDate(2024, 3, 5), QTime(13, 7, 9), Qt::UTC), 3600);
    MainDlg other(AppContext{settingData, deviceMode, local, dialogs, capture.trace, link, secrets,
                             auditFolder.audit});
    other.updateComputerTime();
    EXPECT_EQ(other.control<QLineEdit>(u"computerTimeEntry").text(), "05-03-2024 14:07:09");
    EXPECT_FALSE(other.control<QLineEdit>(u"computerTimeEntry").isEnabled());
    local.sleep(std::chrono::seconds(1));
    other.updateComputerTime();
    EXPECT_EQ(other.control<QLineEdit>(u"computerTimeEntry").text(), "05-03-2024 14:07:10");
}

} // namespace
