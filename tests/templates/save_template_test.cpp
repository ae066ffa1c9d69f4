/*
 * Runs the window's template save from the filled form to the file on disk, and loads some results
 * back. A save first checks the input, then asks for a name, then writes, and the recorded boxes
 * show how far it got: an error alone means the input check, an error after the save dialog means
 * the write. Beside the boxes, the tests compare the file's text, the files in the folder and the
 * remembered template name. A failed save must leave an earlier file whole and no temporary file
 * behind.
 */
#include "secrets/secret_box.h"
#include "tests/templates/template_window_fixture.h"
#include "ui_text/language.h"

#include <QCheckBox>
#include <QFileInfo>

namespace {

using Kind = RecordingDialogs::Kind;

// Holds a form full of distinctive values for the round trip, and the check shared by saves that
// fail after the dialog.
class SaveTemplate : public TemplateWindow {
  protected:
    // Types a valid configuration into the form, every value other than the defaults.
    void fillForm() {
        window.controlVariable(u"temperatureStyle").set(1);
        window.control<QLineEdit>(u"recIntervalEntry").setText("720");
        window.control<QLineEdit>(u"startDelayEntry").setText("1440");
        window.controlVariable(u"startMode").set(1);
        window.control<QLineEdit>(u"startTimeEntry").setText("2024-03-05 06:00");
        window.control<QComboBox>(u"timezoneDrop").setCurrentIndex(27);
        window.controlVariable(u"chbtKeyStopEnable").set(1);
        // Semicolon and hash can start a comment in an INI file, and the Chinese characters need
        // an encoding that keeps them. The next two entries hold "=" and ":", which can separate a
        // key from its value.
        window.control<QLineEdit>(u"pdfCompanyEntry")
            .setText(QStringLiteral("冷链 Cold Chain; #1"));
        window.control<QLineEdit>(u"pdfURLEntry").setText("example.org/a=b");
        window.control<QLineEdit>(u"pdfTitleEntry").setText("Title: x");
        window.control<QLineEdit>(u"pdfShipmentIDEntry").setText("S-7");
        window.control<QComboBox>(u"languageDrop").setCurrentIndex(1);
        window.control<QComboBox>(u"timeFormateDrop").setCurrentIndex(2);
        // The lone percent sign would make the save fail in a plain value. The password may hold
        // one because it is written in protected form.
        window.control<QLineEdit>(u"pdfPasswordEntry").setText("s3cr#t=:x%");
        for (ControlVariable* flag :
             {&window.controlVariable(u"chbth2"), &window.controlVariable(u"chbth1"),
              &window.controlVariable(u"chbtl1"), &window.controlVariable(u"chbtl2")}) {
            flag->set(1);
        }
        window.control<QLineEdit>(u"h2Entry").setText("70");
        window.control<QLineEdit>(u"h1Entry").setText("25.5");
        window.control<QLineEdit>(u"l1Entry").setText("-0.5");
        window.control<QLineEdit>(u"l2Entry").setText("-30");
        window.control<QLineEdit>(u"h1HumiEntry").setText("80");
        window.control<QLineEdit>(u"l1HumiEntry").setText("20");
        for (QComboBox* type :
             {&window.control<QComboBox>(u"h2Drop"), &window.control<QComboBox>(u"h1Drop"),
              &window.control<QComboBox>(u"l1Drop"), &window.control<QComboBox>(u"l2Drop")}) {
            type->setCurrentIndex(1);
        }
        // Selects by position, which equals the number shown since the lists count up from 00. The
        // calls below give 359999, 3725, 60 and 59 seconds, so no two limits share a delay.
        const auto setTime = [](QComboBox* hour, QComboBox* minute, QComboBox* second, int h, int m,
                                int s) {
            hour->setCurrentIndex(h);
            minute->setCurrentIndex(m);
            second->setCurrentIndex(s);
        };
        setTime(&window.control<QComboBox>(u"h2HourDrop"),
                &window.control<QComboBox>(u"h2MinuteDrop"),
                &window.control<QComboBox>(u"h2SecondDrop"), 99, 59, 59);
        setTime(&window.control<QComboBox>(u"h1HourDrop"),
                &window.control<QComboBox>(u"h1MinuteDrop"),
                &window.control<QComboBox>(u"h1SecondDrop"), 1, 2, 5);
        setTime(&window.control<QComboBox>(u"l1HourDrop"),
                &window.control<QComboBox>(u"l1MinuteDrop"),
                &window.control<QComboBox>(u"l1SecondDrop"), 0, 1, 0);
        setTime(&window.control<QComboBox>(u"l2HourDrop"),
                &window.control<QComboBox>(u"l2MinuteDrop"),
                &window.control<QComboBox>(u"l2SecondDrop"), 0, 0, 59);
        // Lower case on purpose: the form shows the colour in upper case once it is reloaded from
        // the record.
        window.control<QLineEdit>(u"pdfTitleColorEntry").setText("ff9a23");
    }

    // The save dialog ahead of the error shows that the input check had passed, since a failed
    // check gives the error box alone.
    void expectOneTemplateErrorBox() const {
        ASSERT_EQ(boxKinds(), (std::vector{Kind::SaveFile, Kind::Error}));
        EXPECT_EQ(lastBox().title, "Hint");
        EXPECT_EQ(lastBox().text, "Template file data error!");
        // The box's details give the cause.
        EXPECT_FALSE(lastBox().details.isEmpty());
    }
};

// Drops the entries of the named controls from a form state. The list is taken by value, so the
// caller's own stays whole. Entries are matched by how they begin, so a name that starts another
// control's name would drop that one too.
QStringList withoutControls(QStringList state, const QStringList& names) {
    for (const QString& name : names) {
        state.removeIf([&](const QString& entry) { return entry.startsWith(name); });
    }
    return state;
}

// Goes through four states: the form is filled and saved, record and form are noted, both are
// reset to defaults with a different start time, and the file is loaded. What comes back can then
// only stem from the file, and what must not come back is recognised by its reset value.
TEST_F(SaveTemplate, SaveThenLoadGivesBackEveryValueButTheStopFlagAndStartTime) {
    fillForm();
    const QString path = pathOf("round.ftpl");
    choose(path);
    window.saveTemplate();

    ASSERT_EQ(boxKinds(), (std::vector{Kind::SaveFile, Kind::Info}));
    EXPECT_EQ(lastBox().title, "Hint");
    EXPECT_EQ(lastBox().text, "Template saved OK.");
    EXPECT_EQ(window.curtemplatefilename, path);
    const QString file = readFile(path);
    EXPECT_TRUE(file.contains("recordinterval = 720"));
    EXPECT_FALSE(file.contains("s3cr#t")) << file.toStdString();
    // Neither the stop flag nor the start time may reach the file, under the flag's key in any
    // case or as the date typed above.
    EXPECT_FALSE(file.contains("setkeystopenable", Qt::CaseInsensitive));
    EXPECT_FALSE(file.contains("2024-03-05"));

    // By now the save has moved the form's values into the record, so this copy holds what was
    // written.
    const SETTINGDATA saved = settingData;
    EXPECT_FALSE(window.reloadData()); // the form as the record shows it (the colour in upper case)
    const QStringList formSaved = formState();

    settingData = SETTINGDATA();
    settingData.startTime = QStringLiteral("2030-01-01 00:00");
    EXPECT_FALSE(window.reloadData());
    // Guards the comparison at the end: if the reset form looked like the saved one, finding them
    // equal after the load would prove nothing.
    ASSERT_NE(formState(), formSaved);
    dialogs.boxes.clear();

    choose(path);
    window.loadTemplate();

    ASSERT_EQ(boxKinds(), (std::vector{Kind::OpenFile, Kind::Info}));
    EXPECT_EQ(lastBox().text, "Loaded template OK.");
    // Walks the same list of fields that makes up a template, so a field added there is covered
    // without a change here. The values are compared as text, whatever kind each side holds.
    for (const RecordField& field : templateFields()) {
        EXPECT_EQ((settingData.*field.member).toText(), (saved.*field.member).toText())
            << field.name;
    }
    // Checked against the typed text as well, since two equally wrong passwords would pass the
    // comparison above.
    EXPECT_EQ(settingData.pdfPassword.toText(), "s3cr#t=:x%");
    // The flag was 1 when the template was saved; 0 is the value from the reset, so the load did
    // not touch it.
    EXPECT_EQ(settingData.setKeyStopEnable, FieldValue(0));
    EXPECT_EQ(settingData.startTime, FieldValue(QStringLiteral("2030-01-01 00:00")));

    // These two controls rightly differ from the saved form, so they are left out of the
    // comparison and checked on their own below.
    const QStringList notInTemplates = {"StopEnableCheckbutton", "startTimeEntry"};
    EXPECT_EQ(withoutControls(formState(), notInTemplates),
              withoutControls(formSaved, notInTemplates));
    EXPECT_FALSE(window.control<QCheckBox>(u"StopEnableCheckbutton").isChecked());
    EXPECT_EQ(window.control<QLineEdit>(u"startTimeEntry").text(), "2030-01-01 00:00");
}

TEST_F(SaveTemplate, ThePasswordStandsInTheFileOnlyInProtectedForm) {
    window.control<QLineEdit>(u"pdfPasswordEntry").setText("Tr0ub4dor&3");
    choose(pathOf("p.ftpl"));
    window.saveTemplate();

    const QString file = readFile(pathOf("p.ftpl"));
    EXPECT_FALSE(file.contains("Tr0ub4dor")) << file.toStdString();
    const QString key = QStringLiteral("pdfpassword = ");
    const qsizetype at = file.indexOf(key);
    ASSERT_GE(at, 0);
    // Takes the rest of the line after the key. The trimming also removes the carriage return that
    // stays where lines end in two characters.
    const QString value = file.sliced(at + key.size()).section('\n', 0, 0).trimmed();
    EXPECT_TRUE(SecretBox::isProtected(value)) << value.toStdString();
    // A percent sign in the protected text would be read as one of the two percent forms, or make
    // the save fail, so the protected form must do without it.
    EXPECT_FALSE(value.contains('%'));
    // Opening it with the fixture's own box shows that the file holds the real password and not
    // just something with the right mark.
    EXPECT_EQ(secrets.unprotect(value).value(), "Tr0ub4dor&3");
}

TEST_F(SaveTemplate, TheChosenNameGetsTheSuffixUnlessItEndsInIt) {
    struct Case {
        QString chosen;
        QString written;
    };
    const Case cases[] = {
        {"plan", "plan.ftpl"},
        {"x.txt", "x.txt.ftpl"},
        {"keep.FTPL", "keep.FTPL"},
        {"keep.Ftpl", "keep.Ftpl"},
        {"keep.ftpl", "keep.ftpl"},
        {"ftpl", "ftpl.ftpl"},
        {"a", "a.ftpl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        // The list is emptied for each name, as the check at the end of the round expects just the
        // two boxes of one save.
        dialogs.boxes.clear();
        choose(pathOf(c.chosen));
        window.saveTemplate();

        EXPECT_EQ(dialogs.lastFileDialogOwner, window.rootDlg.get());
        EXPECT_EQ(dialogs.lastFilterName, "config file");
        EXPECT_EQ(dialogs.lastPattern, "*.ftpl");
        EXPECT_EQ(window.curtemplatefilename, pathOf(c.written));
        EXPECT_TRUE(capture.anyLineContains(pathOf(c.written)));
        EXPECT_TRUE(QFile::exists(pathOf(c.written)));
        ASSERT_EQ(boxKinds(), (std::vector{Kind::SaveFile, Kind::Info}));
    }
    // The suffixed file must be the only result; nothing may be written under the name as it was
    // chosen.
    EXPECT_FALSE(QFile::exists(pathOf("plan")));
    EXPECT_FALSE(QFile::exists(pathOf("x.txt")));
}

TEST_F(SaveTemplate, AFailedWriteShowsTheErrorAndKeepsTheEarlierFile) {
    const QString target = pathOf("kept.ftpl");
    choose(target);
    // This first save creates the file that the failing saves below must not change.
    window.saveTemplate();
    const QString earlier = readFile(target);
    ASSERT_FALSE(earlier.isEmpty());
    ASSERT_TRUE(QDir(files.path()).mkdir("folder.ftpl"));

    struct Case {
        const char* what;
        QString humidity;
        QString path;
    };
    // The first case passes the input check and fails only when the value is written. The other
    // two use a valid humidity, so the path alone is to blame.
    const Case cases[] = {
        {"a percent sign outside its two forms", "80%", target},
        {"a folder that does not exist", "80", pathOf("missing/kept.ftpl")},
        {"a folder where the file would go", "80", pathOf("folder.ftpl")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.boxes.clear();
        window.control<QLineEdit>(u"h1HumiEntry").setText(c.humidity);
        choose(c.path);
        window.saveTemplate();

        expectOneTemplateErrorBox();
        // Checked in every case, also where the save was aimed at another path.
        EXPECT_EQ(readFile(target), earlier);
        EXPECT_EQ(filesInFolder(), QStringList{"kept.ftpl"}); // no temporary file left
    }
    EXPECT_TRUE(QFileInfo(pathOf("folder.ftpl")).isDir());
    // A folder in the file's place is neither replaced nor used as a place to write into.
    EXPECT_TRUE(QDir(pathOf("folder.ftpl")).isEmpty());
}

// A save replaces the file whole; over a read-only file that would leave it writable, so the
// save is refused and the file keeps its content and its mode.
TEST_F(SaveTemplate, AReadOnlyFileIsRefusedAndKeepsItsContentAndMode) {
    const QString target = pathOf("kept.ftpl");
    choose(target);
    window.saveTemplate();
    const QString earlier = readFile(target);
    ASSERT_FALSE(earlier.isEmpty());
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadUser;
    ASSERT_TRUE(QFile::setPermissions(target, readOnly));
    dialogs.boxes.clear();
    // Makes the new content differ from the old. Without it, a save that went through would leave
    // the same text and the comparison below would not notice.
    window.control<QLineEdit>(u"h1HumiEntry").setText("81");
    choose(target);
    window.saveTemplate();

    expectOneTemplateErrorBox();
    EXPECT_TRUE(lastBox().details.contains("read-only")) << lastBox().details.toStdString();
    EXPECT_EQ(readFile(target), earlier);
    // The owner still may not write it (the user's bits tell nothing for root).
    constexpr QFileDevice::Permissions ownerBits =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    // Equal to the read bit alone, so a save that gave the owner write permission fails here even
    // if the text had stayed the same.
    EXPECT_EQ(QFileInfo(target).permissions() & ownerBits, QFileDevice::ReadOwner);
    EXPECT_EQ(filesInFolder(), QStringList{"kept.ftpl"}); // no temporary file left
    // Makes the file writable again so the temporary folder can be cleared; Windows does not
    // delete a read-only file.
    QFile::setPermissions(target, readOnly | QFileDevice::WriteOwner | QFileDevice::WriteUser);
}

// The file keeps the text as typed, and only the load works it out: "%%" becomes "%" and
// "%(pdfurl)s" becomes the value of that key, so "100%% at %(pdfurl)s" is shown as "100% at
// example.org".
TEST_F(SaveTemplate, PercentFormsAreWrittenUnchangedAndLoadSubstituted) {
    window.control<QLineEdit>(u"pdfURLEntry").setText("example.org");
    window.control<QLineEdit>(u"pdfTitleEntry").setText("100%% at %(pdfurl)s");
    choose(pathOf("pct.ftpl"));
    window.saveTemplate();
    ASSERT_EQ(lastBox().text, "Template saved OK.");
    EXPECT_TRUE(readFile(pathOf("pct.ftpl")).contains("pdftitle = 100%% at %(pdfurl)s"));

    choose(pathOf("pct.ftpl"));
    window.loadTemplate();
    ASSERT_EQ(lastBox().text, "Loaded template OK.");
    EXPECT_EQ(window.control<QLineEdit>(u"pdfTitleEntry").text(), "100% at example.org");
}

TEST_F(SaveTemplate, AFailedInputCheckOpensNoDialog) {
    window.control<QLineEdit>(u"recIntervalEntry").setText("0");
    // A name stands ready although the dialog must not open. If it did, a file would be written
    // and the checks below would find it.
    choose(pathOf("never.ftpl"));
    window.saveTemplate();

    ASSERT_EQ(boxKinds(), std::vector{Kind::Error});
    EXPECT_EQ(lastBox().text, getString("RECORD_INTERVAL_ERROR"));
    EXPECT_TRUE(filesInFolder().isEmpty());
    EXPECT_TRUE(window.curtemplatefilename.isEmpty());
}

TEST_F(SaveTemplate, ACancelledDialogEndsSilently) {
    window.curtemplatefilename = QStringLiteral("earlier.ftpl");
    // The form's defaults pass the input check, so the dialog does open; with no file chosen it
    // ends without a name.
    window.saveTemplate();

    ASSERT_EQ(boxKinds(), std::vector{Kind::SaveFile});
    EXPECT_EQ(dialogs.lastFileDialogOwner, window.rootDlg.get());
    EXPECT_EQ(window.curtemplatefilename, "earlier.ftpl");
    EXPECT_TRUE(filesInFolder().isEmpty());
}

using SaveTemplateFailure = TemplateWindow;

// The name is good when it is chosen, so only the write itself can notice that the folder is gone.
TEST_F(SaveTemplateFailure, AFolderThatVanishesBetweenChoosingAndWritingFailsTheSave) {
    ASSERT_TRUE(QDir(files.path()).mkdir("chosen"));
    const QString target = pathOf("chosen/plan.ftpl");
    choose(target);
    // The folder goes while the save dialog is still open, after the name was chosen.
    dialogs.onBox = [&](const RecordingDialogs::Box& box) {
        if (box.kind == Kind::SaveFile) {
            QDir(pathOf("chosen")).removeRecursively();
        }
    };
    window.saveTemplate();

    ASSERT_EQ(boxKinds(), (std::vector{Kind::SaveFile, Kind::Error}));
    EXPECT_EQ(lastBox().title, "Hint");
    EXPECT_EQ(lastBox().text, "Template file data error!");
    // The save must not create the folder again to make room for its file.
    EXPECT_FALSE(QFileInfo::exists(pathOf("chosen")));
}

// An empty selection is position -1, and it is a value that a template can hold: the input check,
// the save and the load all accept it, although a position past the end of a list is refused.
TEST_F(SaveTemplateFailure, ListsWithoutASelectionSaveAndLoadAgain) {
    for (QComboBox* list :
         {&window.control<QComboBox>(u"timezoneDrop"), &window.control<QComboBox>(u"languageDrop"),
          &window.control<QComboBox>(u"timeFormateDrop"), &window.control<QComboBox>(u"h2Drop"),
          &window.control<QComboBox>(u"h1Drop"), &window.control<QComboBox>(u"l1Drop"),
          &window.control<QComboBox>(u"l2Drop"), &window.control<QComboBox>(u"h2HourDrop"),
          &window.control<QComboBox>(u"h2MinuteDrop"), &window.control<QComboBox>(u"h2SecondDrop"),
          &window.control<QComboBox>(u"l1SecondDrop")}) {
        list->setCurrentIndex(-1);
    }
    const QString path = pathOf("none.ftpl");
    choose(path);
    window.saveTemplate();
    ASSERT_EQ(boxKinds(), (std::vector{Kind::SaveFile, Kind::Info}));
    EXPECT_EQ(lastBox().text, "Template saved OK.");
    EXPECT_EQ(settingData.timezone.toWholeNumber(), -1);

    // Puts the lists back on real entries, so the -1 found after the load comes from the file and
    // is not left over.
    settingData = SETTINGDATA();
    EXPECT_FALSE(window.reloadData());
    dialogs.boxes.clear();
    choose(path);
    window.loadTemplate();

    ASSERT_EQ(boxKinds(), (std::vector{Kind::OpenFile, Kind::Info}));
    EXPECT_EQ(lastBox().text, "Loaded template OK.");
    for (const QComboBox* list :
         {&window.control<QComboBox>(u"timezoneDrop"), &window.control<QComboBox>(u"languageDrop"),
          &window.control<QComboBox>(u"timeFormateDrop"), &window.control<QComboBox>(u"h2Drop"),
          &window.control<QComboBox>(u"l2Drop")}) {
        EXPECT_EQ(list->currentIndex(), -1) << list->objectName().toStdString();
    }
    // A violation time of no hour, minute or second is saved as -3661 seconds.
    EXPECT_EQ(window.control<QComboBox>(u"h2HourDrop").currentIndex(), -1);
    // The parts -1, -1 and -1 add up to -3600 - 60 - 1 = -3661. Splitting that again gives hour -1
    // but minute 58 and second 59, so only the hour list comes back without a selection.
    EXPECT_EQ(window.control<QComboBox>(u"h2MinuteDrop").currentIndex(), 58);
    EXPECT_EQ(window.control<QComboBox>(u"h2SecondDrop").currentIndex(), 59);
}

} // namespace
