/*
 * Drives the window's template load from the file dialog to the final box, with recorded dialogs
 * in place of real ones. A test writes a template text, names it as the dialog's answer, starts
 * the load and then compares three things: the boxes shown, the settings record and the state of
 * the form. A good file changes record and form together, while a refused one must leave both as
 * they were. Boxes pile up in one list, so tests that reuse the dialogs clear it before the step
 * they check.
 */
#include "secrets/secret_box.h"
#include "tests/templates/template_window_fixture.h"
#include "ui_text/language.h"

#include <QCheckBox>
#include <QRadioButton>

namespace {

using Kind = RecordingDialogs::Kind;

// Adds the two steps that the load tests share: running a load from a given text, and checking the
// outcome of a refused one.
class LoadTemplate : public TemplateWindow {
  protected:
    // Loads `text` from a file of its own and gives the form as it stood when the last box
    // of the load was shown.
    void load(const QString& text) {
        // The file has to exist and be set as the dialog's answer before the load starts, because
        // the load asks for the name itself.
        choose(writeFile(QStringLiteral("t.ftpl"), text));
        window.loadTemplate();
    }

    // A failed ASSERT leaves only this helper, not the calling test, so the caller's checks of
    // record and form still run. It also keeps the last box from being read when the sequence is
    // not the expected one.
    void expectOneTemplateErrorBox() const {
        // The extra parentheses are needed: the macro would take the comma inside the braces as
        // one between its own arguments.
        ASSERT_EQ(boxKinds(), (std::vector{Kind::OpenFile, Kind::Error}));
        EXPECT_EQ(lastBox().title, "Hint");
        EXPECT_EQ(lastBox().text, "Template file data error!");
        // The box's details give the cause.
        EXPECT_FALSE(lastBox().details.isEmpty());
    }
};

TEST_F(LoadTemplate, ShowsEveryValueOfTheFileWhateverTheCaseOfItsKeys) {
    for (const bool upperCase : {false, true}) {
        SCOPED_TRACE(upperCase ? "upper-case keys" : "lower-case keys");
        // Both rounds start from a fresh record, so the upper-case round cannot pass on values
        // left by the lower-case one. The stop flag and the start time get values of their own, to
        // be found again after the load.
        settingData = SETTINGDATA();
        settingData.setKeyStopEnable = 1;
        settingData.startTime = QStringLiteral("2024-03-05 06:00");
        // reloadData gives false when the form could take the record. checkInputData has the
        // opposite sense and gives false when it rejects the input.
        EXPECT_FALSE(window.reloadData());
        dialogs.boxes.clear();

        TemplateText text;
        if (upperCase) {
            text.upperCaseKeys();
        }
        load(text.text());

        ASSERT_EQ(boxKinds(), (std::vector{Kind::OpenFile, Kind::Info}));
        EXPECT_EQ(lastBox().title, "Hint");
        EXPECT_EQ(lastBox().text, "Loaded template OK.");

        EXPECT_TRUE(window.control<QRadioButton>(u"R2").isChecked());
        EXPECT_TRUE(window.control<QRadioButton>(u"startTimedMode").isChecked());
        // The timed start mode from the file must also open the start time for typing, which
        // checking the radio button alone would not show.
        EXPECT_FALSE(window.control<QLineEdit>(u"startTimeEntry").isReadOnly());
        EXPECT_EQ(window.control<QLineEdit>(u"recIntervalEntry").text(), "15");
        EXPECT_EQ(window.control<QLineEdit>(u"startDelayEntry").text(), "45");
        EXPECT_EQ(window.control<QComboBox>(u"timezoneDrop").currentText(), "+8:00");
        EXPECT_EQ(window.control<QLineEdit>(u"pdfCompanyEntry").text(), "Cold Chain");
        EXPECT_EQ(window.control<QLineEdit>(u"pdfURLEntry").text(), "example.org");
        EXPECT_EQ(window.control<QLineEdit>(u"pdfTitleEntry").text(), "Report");
        EXPECT_EQ(window.control<QLineEdit>(u"pdfTitleColorEntry").text(), "FF9A23");
        EXPECT_EQ(window.control<QLineEdit>(u"pdfShipmentIDEntry").text(), "S-7");
        EXPECT_EQ(window.control<QComboBox>(u"languageDrop").currentText(), "English");
        EXPECT_EQ(window.control<QComboBox>(u"timeFormateDrop").currentIndex(), 2);
        EXPECT_EQ(window.control<QLineEdit>(u"pdfPasswordEntry").text(), "pw");
        EXPECT_EQ(window.control<QLineEdit>(u"h2Entry").text(), "70.0");
        EXPECT_EQ(window.control<QLineEdit>(u"h1Entry").text(), "25.5");
        EXPECT_EQ(window.control<QLineEdit>(u"l1Entry").text(), "-0.5");
        EXPECT_EQ(window.control<QLineEdit>(u"l2Entry").text(), "-30.0");
        EXPECT_EQ(window.control<QLineEdit>(u"h1HumiEntry").text(), "80");
        EXPECT_EQ(window.control<QLineEdit>(u"l1HumiEntry").text(), "20");
        for (QComboBox* type :
             {&window.control<QComboBox>(u"h2Drop"), &window.control<QComboBox>(u"h1Drop"),
              &window.control<QComboBox>(u"l1Drop"), &window.control<QComboBox>(u"l2Drop")}) {
            EXPECT_EQ(type->currentIndex(), 1) << type->objectName().toStdString();
        }
        // Compares the texts shown and not the positions in the lists, so the leading zeros are
        // checked as well.
        const auto shows = [](QComboBox* hour, QComboBox* minute, QComboBox* second) {
            return QStringList{hour->currentText(), minute->currentText(), second->currentText()};
        };
        // The four limits have different times, 3725, 359999, 60 and 59 seconds in the file, so a
        // delay shown at the wrong limit is noticed.
        EXPECT_EQ(shows(&window.control<QComboBox>(u"h2HourDrop"),
                        &window.control<QComboBox>(u"h2MinuteDrop"),
                        &window.control<QComboBox>(u"h2SecondDrop")),
                  (QStringList{"01", "02", "05"}));
        EXPECT_EQ(shows(&window.control<QComboBox>(u"h1HourDrop"),
                        &window.control<QComboBox>(u"h1MinuteDrop"),
                        &window.control<QComboBox>(u"h1SecondDrop")),
                  (QStringList{"99", "59", "59"}));
        EXPECT_EQ(shows(&window.control<QComboBox>(u"l1HourDrop"),
                        &window.control<QComboBox>(u"l1MinuteDrop"),
                        &window.control<QComboBox>(u"l1SecondDrop")),
                  (QStringList{"00", "01", "00"}));
        EXPECT_EQ(shows(&window.control<QComboBox>(u"l2HourDrop"),
                        &window.control<QComboBox>(u"l2MinuteDrop"),
                        &window.control<QComboBox>(u"l2SecondDrop")),
                  (QStringList{"00", "00", "59"}));
        for (ControlVariable* flag :
             {&window.controlVariable(u"chbth2"), &window.controlVariable(u"chbth1"),
              &window.controlVariable(u"chbtl1"), &window.controlVariable(u"chbtl2")}) {
            EXPECT_EQ(flag->get(), 1);
        }
        EXPECT_TRUE(window.control<QCheckBox>(u"h2button").isEnabled());
        EXPECT_TRUE(window.control<QCheckBox>(u"l2button").isEnabled());

        // The stop-button flag and the start time are not template values: they keep theirs.
        EXPECT_EQ(settingData.setKeyStopEnable, FieldValue(1));
        EXPECT_TRUE(window.control<QCheckBox>(u"StopEnableCheckbutton").isChecked());
        EXPECT_EQ(settingData.startTime, FieldValue(QStringLiteral("2024-03-05 06:00")));
        EXPECT_EQ(window.control<QLineEdit>(u"startTimeEntry").text(), "2024-03-05 06:00");
        // The record must follow the form: the single delay of 359999 seconds is stored there as
        // separate parts, with 99 for the hours.
        EXPECT_EQ(settingData.h1hour, FieldValue(99));
        EXPECT_EQ(settingData.pdfPassword, FieldValue(QStringLiteral("pw")));
    }
}

TEST_F(LoadTemplate, ARecordingIntervalOutOfRangeLoadsAndShowsTheFormBeforeTheBox) {
    // Filled while the success box is being shown. Reading the entry after the load would not tell
    // whether the form was updated before the box or after it.
    QString intervalAtBox;
    dialogs.onBox = [&](const RecordingDialogs::Box& box) {
        // The callback also runs for the file dialog, when the form still shows the old interval,
        // so only the success box counts.
        if (box.kind == Kind::Info) {
            intervalAtBox = window.control<QLineEdit>(u"recIntervalEntry").text();
        }
    };
    load(TemplateText().set("recordinterval", "5000").text());

    ASSERT_EQ(boxKinds(), (std::vector{Kind::OpenFile, Kind::Info}));
    EXPECT_EQ(lastBox().text, "Loaded template OK.");
    EXPECT_EQ(intervalAtBox, "5000");
    EXPECT_EQ(settingData.recordInterval.toText(), "5000");

    // The next input check is the one that rejects it.
    dialogs.boxes.clear();
    // Works on the 5000 that the load left in the form, which shows that the range of the interval
    // is checked here and not while loading.
    EXPECT_FALSE(window.checkInputData());
    ASSERT_EQ(boxKinds(), std::vector{Kind::Error});
    EXPECT_EQ(lastBox().text, getString("RECORD_INTERVAL_ERROR"));
}

// Each case spoils one thing in an otherwise good template. Section names are matched by case
// although keys are not, and a missing key is an error, not a default. The delay of 360000 seconds
// is 100:00:00, one second more than the 99:59:59 that the lists can show. The damaged password
// carries the mark of a protected one, so it is not taken as plain text.
TEST_F(LoadTemplate, AFileTheFormCannotTakeChangesNeitherRecordNorForm) {
    struct Case {
        const char* what;
        TemplateText text;
    };
    const Case cases[] = {
        {"section named in lower case", TemplateText().renameSection("Setting", "setting")},
        {"last key missing", TemplateText().remove("l2delay")},
        {"violation time of 100 hours", TemplateText().set("h2delay", "360000")},
        {"unit 2", TemplateText().set("tempstyle", "2")},
        {"start mode 2", TemplateText().set("startmode", "2")},
        {"language past its list", TemplateText().set("pdflanguage", "3")},
        {"zone past its list", TemplateText().set("timezone", "33")},
        {"humidity not a whole number", TemplateText().set("l1humi", "abc")},
        {"temperature not a number", TemplateText().set("l2temp", "cold")},
        {"flag not a whole number", TemplateText().set("l2enable", "yes")},
        {"stray percent sign", TemplateText().set("pdftitle", "80%")},
        {"password damaged", TemplateText().set("pdfpassword", SecretBox::marker() + "AAAA")},
    };
    // Moves the record away from its defaults, so a failed load that reset it would be caught. The
    // form is reloaded before the snapshots to make both agree.
    settingData.pdfCompanyName = QStringLiteral("Before");
    settingData.h1humi = 55;
    EXPECT_FALSE(window.reloadData());
    const SETTINGDATA recordBefore = settingData;
    const QStringList formBefore = formState();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.boxes.clear();
        load(c.text.text());
        expectOneTemplateErrorBox();
        // Compared with the one snapshot taken before the loop, so a change that slipped through
        // in an earlier case would show here too.
        EXPECT_EQ(settingData, recordBefore);
        EXPECT_EQ(formState(), formBefore);
    }
}

TEST_F(LoadTemplate, APasswordProtectedUnderAnotherUsersKeyFails) {
    // The mark tells which way of protecting is in use. Only the one with a key file can be given
    // a second key by opening a box on another folder.
    if (SecretBox::marker() != QStringLiteral("{sbox1}")) {
        GTEST_SKIP() << "Windows protects the password for the user, not with a key file";
    }
    QTemporaryDir otherUser;
    SecretBox otherKey(otherUser.path());
    // The text is well formed and opens with the other box's key, so the refusal is due to the key
    // alone and not to damage.
    const Outcome<QString> protectedElsewhere = otherKey.protect(QStringLiteral("s3cret"));
    ASSERT_TRUE(protectedElsewhere.ok());
    const SETTINGDATA recordBefore = settingData;
    const QStringList formBefore = formState();

    load(TemplateText().set("pdfpassword", *protectedElsewhere).text());

    expectOneTemplateErrorBox();
    // The cause has to name the key; otherwise the user could not tell this case from a damaged
    // file.
    EXPECT_TRUE(lastBox().details.contains("key")) << lastBox().details.toStdString();
    EXPECT_EQ(settingData, recordBefore);
    EXPECT_EQ(formState(), formBefore);
}

// A template saved without its password leaves the record's, and the form shows that; an
// empty password of a template without the mark is the password, as ever.
TEST_F(LoadTemplate, ATemplateSavedWithoutItsPasswordLeavesTheRecordsOwn) {
    struct Case {
        const char* name;
        QString passwordLines;
        QString shown;
    };
    const Case cases[] = {
        {"left out", QStringLiteral("pdfpassword = \npdfpasswordleftout = 1\n"),
         QStringLiteral("kept-pw")},
        {"empty, without the mark", QStringLiteral("pdfpassword = \n"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case, because a successful load may replace the password that the
        // next case expects to find.
        settingData = SETTINGDATA();
        settingData.pdfPassword = QStringLiteral("kept-pw");
        EXPECT_FALSE(window.reloadData());
        dialogs.boxes.clear();
        QString text = TemplateText().set("pdfpassword", QString()).text();
        // Swaps the empty password line for the lines of the case. The first case adds the mark,
        // which tells a password left out from an empty one; the second puts the same line back.
        text.replace(QStringLiteral("pdfpassword = \n"), c.passwordLines);

        load(text);

        ASSERT_EQ(boxKinds(), (std::vector{Kind::OpenFile, Kind::Info}));
        EXPECT_EQ(lastBox().text, "Loaded template OK.");
        EXPECT_EQ(window.control<QLineEdit>(u"pdfPasswordEntry").text(), c.shown);
        EXPECT_EQ(settingData.pdfPassword.toText(), c.shown);
        // The record's default is 10, so 15 can only have come from the file.
        EXPECT_EQ(window.control<QLineEdit>(u"recIntervalEntry").text(), "15")
            << "the rest of the template is loaded";
    }
}

TEST_F(LoadTemplate, TheChosenNameGetsTheSuffixBeforeTheFileIsOpened) {
    // A perfectly good template under the name as chosen. The load must still fail, since it opens
    // x.txt.ftpl and does not fall back to this one.
    writeFile(QStringLiteral("x.txt"), TemplateText().text());
    writeFile(QStringLiteral("plan.FTPL"), TemplateText().text());

    struct Case {
        QString chosen;
        QString opened;
        bool loads;
    };
    const Case cases[] = {
        {"x.txt", "x.txt.ftpl", false}, // x.txt itself exists, x.txt.ftpl does not
        {"plan.FTPL", "plan.FTPL", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        dialogs.boxes.clear();
        choose(pathOf(c.chosen));
        window.loadTemplate();

        // The completed name is kept even when the load fails, as it does for x.txt.
        EXPECT_EQ(window.curtemplatefilename, pathOf(c.opened));
        EXPECT_TRUE(capture.anyLineContains(pathOf(c.opened)));
        ASSERT_EQ(dialogs.boxes.size(), 2u);
        EXPECT_EQ(lastBox().text, c.loads ? "Loaded template OK." : "Template file data error!");
    }
}

TEST_F(LoadTemplate, ACancelledDialogEndsSilently) {
    // No file is chosen in this test, so the dialog ends without a name. The earlier name is set
    // to show that cancelling does not clear it.
    window.curtemplatefilename = QStringLiteral("earlier.ftpl");
    const SETTINGDATA recordBefore = settingData;
    const QStringList formBefore = formState();

    window.loadTemplate();

    ASSERT_EQ(boxKinds(), std::vector{Kind::OpenFile});
    EXPECT_EQ(dialogs.lastFileDialogOwner, window.rootDlg.get());
    EXPECT_EQ(dialogs.lastFilterName, "config file");
    EXPECT_EQ(dialogs.lastPattern, "*.ftpl");
    EXPECT_EQ(window.curtemplatefilename, "earlier.ftpl");
    EXPECT_EQ(settingData, recordBefore);
    EXPECT_EQ(formState(), formBefore);
}

// A value the load does not bring can still stop the form reload; the load then puts the
// record back and leaves the form as it was.
TEST_F(LoadTemplate, AReloadThatFailsOnAValueKeptFromBeforePutsTheRecordBack) {
    // Set in the record only; the form is not reloaded and still shows its former state. The
    // template itself is good, so the load gets as far as the form reload before it meets this
    // value.
    settingData.setKeyStopEnable = QStringLiteral("x");
    const SETTINGDATA recordBefore = settingData;
    const QStringList formBefore = formState();

    load(TemplateText().text());

    expectOneTemplateErrorBox();
    // The snapshot includes the unusable "x": the whole earlier record comes back, not a repaired
    // one.
    EXPECT_EQ(settingData, recordBefore);
    EXPECT_EQ(formState(), formBefore);
}

} // namespace
