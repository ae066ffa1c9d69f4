/*
 * Checks how the window's input check takes the form into the settings record and how it refuses
 * bad input. The fixture fills the form from a default record, then makes the record stale, so
 * that a test can tell how far the check got before it stopped. Tables of edits drive the tests
 * for refused and accepted input, and each row starts from a fresh form. Refusals are judged by
 * the recorded message box, the keyboard focus and the number of fields written; accepted input is
 * judged by the form in which it is stored.
 */
#include "tests/input_checks/printing.h"
#include "tests/support/record_fields.h"
#include "tests/support/window_fixture.h"
#include "ui_text/language.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <array>
#include <functional>

namespace {

// The record's fields in the order in which the check writes them.
const std::vector<RecordField>& fieldsInCheckOrder() {
    // Built once, on the first call. The order carries meaning: expectRewritten takes a count as a
    // position in this list, so a name that is moved, added or left out shifts the `rewritten`
    // number of the rejections behind it.
    static const std::vector<RecordField> fields = [] {
        std::vector<RecordField> ordered;
        for (const char* name : {
                 "tempStyle",     "recordInterval",   "startDelay",     "startMode",   "startTime",
                 "timezone",      "setKeyStopEnable", "pdfCompanyName", "pdfurl",      "pdfTitle",
                 "pdfshipmentID", "pdfLanguage",      "pdfTimeformat",  "pdfPassword", "h2enable",
                 "h1enable",      "l1enable",         "l2enable",       "h2temp",      "h1temp",
                 "l1temp",        "h1humi",           "l1humi",         "l2temp",      "h2hour",
                 "h2minute",      "h2second",         "h2type",         "h1hour",      "h1minute",
                 "h1second",      "h1type",           "l1hour",         "l1minute",    "l1second",
                 "l1type",        "l2hour",           "l2minute",       "l2second",    "l2type",
                 "pdfTitleColor",
             }) {
            ordered.push_back(recordField(name));
        }
        return ordered;
    }();
    return fields;
}

// A value that no control of the form can produce.
const FieldValue stale = QString("~stale~");

// Counts repetitions of the whole text and not bytes: with a three-byte UTF-8 character and 21,
// the result has 21 characters.
QString repeated(const char* utf8, int times) {
    return QString::fromUtf8(utf8).repeated(times);
}

// Takes two bytes in GBK, which makes it fit to show that a length limit counts bytes and not
// characters.
const QString chinese = QString::fromUtf8("\xE6\xB8\xA9"); // 温
// Emoji have no GBK code, and neither has the Hangul syllable below, so both stand for text that
// cannot be stored.
const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
const QString hangul = QString::fromUtf8("\xED\x95\x9C");

// Hints about a single field have two lines: the field's label in the current language, then the
// rule that was broken.
QString hinted(const char* labelTag, const QString& rule) {
    return getString(labelTag) + "\n" + rule;
}

// For example, the limit 20 for the title gives the title's label, a line break and "Parameter is
// too long, maximum length:20".
QString tooLong(const char* labelTag, int limit) {
    return hinted(labelTag, "Parameter is too long, maximum length:" + QString::number(limit));
}

// The window after start-up, the record overwritten with stale values so that every field the
// check writes is seen to change, and the keyboard focus on a field that the check never
// moves it to.
class InputCheck : public WindowFixture {
  protected:
    void SetUp() override {
        startUp();
        // The entries that the window leaves unplaced cannot hold the keyboard focus while
        // hidden; put them on screen so that a focus move to them can be seen.
        for (QLineEdit* entry :
             {&window.control<QLineEdit>(u"pdfCompanyEntry"),
              &window.control<QLineEdit>(u"pdfURLEntry"),
              &window.control<QLineEdit>(u"pdfTitleEntry"),
              &window.control<QLineEdit>(u"pdfShipmentIDEntry"),
              &window.control<QLineEdit>(u"pdfTitleColorEntry"),
              &window.control<QLineEdit>(u"h2Entry"), &window.control<QLineEdit>(u"l2Entry")}) {
            entry->setVisible(true);
        }
        neutral = &window.control<QLineEdit>(u"deviceTimeEntry");
        // Notes where the focus is at the moment a box comes up. Looking only after the check
        // could not tell whether the focus moved before the box or after it.
        dialogs.onBox = [this](const RecordingDialogs::Box&) {
            focusAtBox = QApplication::focusWidget();
        };
        resetForm();
        // Without a working focus on this platform the expectations about focus moves would mean
        // nothing, so the tests do not go on.
        ASSERT_EQ(QApplication::focusWidget(), neutral);
    }

    // The form of the default record, the record stale, no box yet, the focus on `neutral`.
    void resetForm() {
        // The order matters: the form is loaded from the default record first, and only then does
        // the record become stale. The other way round, the stale texts would end up in the form.
        settingData = SETTINGDATA();
        EXPECT_FALSE(window.reloadData());
        for (const RecordField& field : fieldsInCheckOrder()) {
            settingData.*field.member = stale;
        }
        // Comes after the reload, so that the list holds only boxes which the check itself brings
        // up.
        dialogs.boxes.clear();
        neutral->setFocus();
        QCoreApplication::processEvents();
        // Cleared last, so that a focus seen at a box must come from the check under test and not
        // from an earlier row.
        focusAtBox = nullptr;
    }

    bool check() {
        const bool passed = window.checkInputData();
        // Pending events are handled before the caller looks, so that a focus change that has to
        // go through the event queue is complete.
        QCoreApplication::processEvents();
        return passed;
    }

    void expectOneHint(const QString& text) {
        // Element 0 may be read only when there is a box. A failed ASSERT leaves just this helper,
        // and the calling test goes on with its other expectations.
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].kind, RecordingDialogs::Kind::Error);
        EXPECT_EQ(dialogs.boxes[0].title, "Hint");
        EXPECT_EQ(dialogs.boxes[0].text, text);
    }

    // The first `count` fields in check order are rewritten, the rest still stale.
    void expectRewritten(std::size_t count) {
        for (std::size_t i = 0; i < fieldsInCheckOrder().size(); ++i) {
            const RecordField& field = fieldsInCheckOrder()[i];
            // With a count of 1, tempStyle must have changed, while recordInterval at position 1
            // and all fields behind it must still be stale.
            if (i < count) {
                EXPECT_NE(settingData.*field.member, stale) << field.name << " not rewritten";
            } else {
                EXPECT_EQ(settingData.*field.member, stale) << field.name << " rewritten";
            }
        }
    }

    QWidget* neutral = nullptr;
    QWidget* focusAtBox = nullptr;
};

// One edit to the default form that the check must refuse, together with what the user sees and
// how far the record was written.
struct Rejection {
    const char* name;
    // Is applied to a freshly reset form, so a row has to set everything its case depends on
    // beyond the defaults.
    std::function<void(MainDlg&)> edit;
    std::optional<QString> box;      // no value: no box at all
    const char16_t* focus = nullptr; // the entry the focus moves to; null: it does not move
    std::size_t rewritten;           // fields written, in check order
};

// The comparisons between alarm limits take place only with their alarms switched on, so rows
// about them start with this.
void enableH1(MainDlg& w) {
    w.controlVariable(u"chbth1").set(1);
}

// `rewritten` is the position of the refused field: recordInterval stands at 1, pdfCompanyName at
// 7 and pdfTitleColor at 40. The comparisons between limits give 24, since they come after all
// temperatures and humidities were stored and before the first hour field. A row with an empty
// temperature expects no box, only the focus move.
const Rejection rejections[] = {
    {"interval 0", [](MainDlg& w) { w.control<QLineEdit>(u"recIntervalEntry").setText("0"); },
     getString("RECORD_INTERVAL_ERROR"), u"recIntervalEntry", 1},
    {"interval 721", [](MainDlg& w) { w.control<QLineEdit>(u"recIntervalEntry").setText("721"); },
     getString("RECORD_INTERVAL_ERROR"), u"recIntervalEntry", 1},
    {"interval +10", [](MainDlg& w) { w.control<QLineEdit>(u"recIntervalEntry").setText("+10"); },
     getString("RECORD_INTERVAL_ERROR"), u"recIntervalEntry", 1},
    {"interval with a leading blank",
     [](MainDlg& w) { w.control<QLineEdit>(u"recIntervalEntry").setText(" 10"); },
     getString("RECORD_INTERVAL_ERROR"), u"recIntervalEntry", 1},
    {"interval empty", [](MainDlg& w) { w.control<QLineEdit>(u"recIntervalEntry").setText(""); },
     getString("RECORD_INTERVAL_ERROR"), u"recIntervalEntry", 1},
    {"delay 1441", [](MainDlg& w) { w.control<QLineEdit>(u"startDelayEntry").setText("1441"); },
     getString("START_DELAY_ERROR"), u"startDelayEntry", 2},
    {"delay -1", [](MainDlg& w) { w.control<QLineEdit>(u"startDelayEntry").setText("-1"); },
     getString("START_DELAY_ERROR"), u"startDelayEntry", 2},
    {"company of 21 Chinese characters",
     [](MainDlg& w) {
         // 21 characters of two bytes each make 42 bytes in GBK, above the limit of 40, although
         // the number of characters is well below it.
         w.control<QLineEdit>(u"pdfCompanyEntry").setText(repeated("\xE6\xB8\xA9", 21));
     },
     tooLong("PDF_COMPANY_NAME", 40), u"pdfCompanyEntry", 7},
    {"company with ##",
     [](MainDlg& w) { w.control<QLineEdit>(u"pdfCompanyEntry").setText("A##B"); },
     "PDF Company Name\nParameters cannot contain ##.", u"pdfCompanyEntry", 7},
    {"company outside GBK",
     [](MainDlg& w) { w.control<QLineEdit>(u"pdfCompanyEntry").setText("Acme " + emoji); },
     "PDF Company Name\nParameter contains characters that cannot be used.", u"pdfCompanyEntry", 7},
    {"URL of 31 bytes",
     [](MainDlg& w) { w.control<QLineEdit>(u"pdfURLEntry").setText(repeated("u", 31)); },
     "PDF URL\nParameter is too long, maximum length:30", u"pdfURLEntry", 8},
    {"URL outside GBK", [](MainDlg& w) { w.control<QLineEdit>(u"pdfURLEntry").setText(hangul); },
     "PDF URL\nParameter contains characters that cannot be used.", u"pdfURLEntry", 8},
    {"title of 21 bytes",
     [](MainDlg& w) { w.control<QLineEdit>(u"pdfTitleEntry").setText(repeated("t", 21)); },
     tooLong("PDF_TITLE", 20), u"pdfTitleEntry", 9},
    {"title with ## and too long",
     [](MainDlg& w) { w.control<QLineEdit>(u"pdfTitleEntry").setText(repeated("t", 30) + "##"); },
     hinted("PDF_TITLE", "Parameters cannot contain ##."), u"pdfTitleEntry", 9},
    {"shipment ID of 51 bytes",
     [](MainDlg& w) { w.control<QLineEdit>(u"pdfShipmentIDEntry").setText(repeated("s", 51)); },
     tooLong("PDF_SHIPMENT_ID", 50), u"pdfShipmentIDEntry", 10},
    {"shipment ID outside GBK",
     [](MainDlg& w) { w.control<QLineEdit>(u"pdfShipmentIDEntry").setText(emoji); },
     hinted("PDF_SHIPMENT_ID", "Parameter contains characters that cannot be used."),
     u"pdfShipmentIDEntry", 10},
    {"password with ##",
     [](MainDlg& w) {
         // Breaks three rules at once: 27 characters are over the limit of 20, one is not ASCII,
         // and there is a "##". The hint about "##" has to win, so that rule is checked first.
         w.control<QLineEdit>(u"pdfPasswordEntry").setText(repeated("p", 24) + chinese + "##");
     },
     "PDF Password\nParameters cannot contain ##.", u"pdfPasswordEntry", 13},
    {"password of 25 characters, one not ASCII",
     [](MainDlg& w) {
         // Both too long and not ASCII; the hint about the character shows that this rule is
         // checked before the length.
         w.control<QLineEdit>(u"pdfPasswordEntry").setText(repeated("p", 24) + chinese);
     },
     "Input password character error", u"pdfPasswordEntry", 13},
    {"password with a semicolon, which a read would drop",
     [](MainDlg& w) { w.control<QLineEdit>(u"pdfPasswordEntry").setText("pa;ss"); },
     "Input password character error", u"pdfPasswordEntry", 13},
    {"password with a tab",
     [](MainDlg& w) { w.control<QLineEdit>(u"pdfPasswordEntry").setText("pa\tss"); },
     "Input password character error", u"pdfPasswordEntry", 13},
    {"password of 21 characters",
     [](MainDlg& w) { w.control<QLineEdit>(u"pdfPasswordEntry").setText(repeated("p", 21)); },
     "PDF Password\nParameter is too long, maximum length:20", u"pdfPasswordEntry", 13},
    {"password of three spaces",
     [](MainDlg& w) { w.control<QLineEdit>(u"pdfPasswordEntry").setText("   "); },
     "PDF Password\nA password of spaces alone cannot be used; an empty field clears the "
     "password.",
     u"pdfPasswordEntry", 13},
    {"password of one space",
     [](MainDlg& w) { w.control<QLineEdit>(u"pdfPasswordEntry").setText(" "); },
     "PDF Password\nA password of spaces alone cannot be used; an empty field clears the "
     "password.",
     u"pdfPasswordEntry", 13},
    {"password of 21 spaces",
     [](MainDlg& w) { w.control<QLineEdit>(u"pdfPasswordEntry").setText(repeated(" ", 21)); },
     "PDF Password\nA password of spaces alone cannot be used; an empty field clears the "
     "password.",
     u"pdfPasswordEntry", 13},
    {"H2 empty", [](MainDlg& w) { w.control<QLineEdit>(u"h2Entry").setText(""); }, std::nullopt,
     u"h2Entry", 18},
    {"H2 70.1", [](MainDlg& w) { w.control<QLineEdit>(u"h2Entry").setText("70.1"); },
     getString("TEMP_ERROR"), u"h2Entry", 18},
    {"H1 abc", [](MainDlg& w) { w.control<QLineEdit>(u"h1Entry").setText("abc"); },
     getString("TEMP_ERROR"), u"h1Entry", 19},
    {"L1 25.", [](MainDlg& w) { w.control<QLineEdit>(u"l1Entry").setText("25."); },
     getString("TEMP_ERROR"), u"l1Entry", 20},
    {"L1 empty", [](MainDlg& w) { w.control<QLineEdit>(u"l1Entry").setText(""); }, std::nullopt,
     u"l1Entry", 20},
    {"L2 -30.1", [](MainDlg& w) { w.control<QLineEdit>(u"l2Entry").setText("-30.1"); },
     getString("TEMP_ERROR"), u"l2Entry", 23},
    {"H1 enabled, equal temperatures",
     [](MainDlg& w) {
         enableH1(w);
         // "10.0" and "10" differ as text but are the same temperature, and the upper limit must
         // lie above the lower one. The humidities are in order, so only the temperatures can
         // cause the refusal.
         w.control<QLineEdit>(u"h1Entry").setText("10.0");
         w.control<QLineEdit>(u"l1Entry").setText("10");
         w.control<QLineEdit>(u"h1HumiEntry").setText("100");
         w.control<QLineEdit>(u"l1HumiEntry").setText("20");
     },
     getString("TEMP_ERROR"), nullptr, 24},
    {"H1 enabled, humidity 9 over 10",
     [](MainDlg& w) {
         enableH1(w);
         w.control<QLineEdit>(u"h1Entry").setText("30");
         w.control<QLineEdit>(u"l1Entry").setText("10");
         // As text, "9" would sort after "10" and pass; the refusal shows that the humidities are
         // compared as numbers.
         w.control<QLineEdit>(u"h1HumiEntry").setText("9");
         w.control<QLineEdit>(u"l1HumiEntry").setText("10");
     },
     "Humidity data error!", nullptr, 24},
    {"H1 enabled, humidity that is not a whole number",
     [](MainDlg& w) {
         enableH1(w);
         w.control<QLineEdit>(u"h1Entry").setText("30");
         w.control<QLineEdit>(u"l1Entry").setText("10");
         // With H1 switched on the humidity has to be a whole number; with H1 off the same text
         // goes into the record, as a row of `passes` shows.
         w.control<QLineEdit>(u"h1HumiEntry").setText("abc");
         w.control<QLineEdit>(u"l1HumiEntry").setText("10");
     },
     "Humidity data error!", nullptr, 24},
    {"H1 and H2 enabled, H2 below H1",
     [](MainDlg& w) {
         enableH1(w);
         w.controlVariable(u"chbth2").set(1);
         // H1 over L1 and the humidities are in order, so the refusal can only come from H2 at 20
         // lying below H1 at 30.
         w.control<QLineEdit>(u"h2Entry").setText("20");
         w.control<QLineEdit>(u"h1Entry").setText("30");
         w.control<QLineEdit>(u"l1Entry").setText("10");
         w.control<QLineEdit>(u"h1HumiEntry").setText("80");
         w.control<QLineEdit>(u"l1HumiEntry").setText("20");
     },
     getString("TEMP_ERROR"), nullptr, 24},
    {"H1 and L2 enabled, L2 above L1",
     [](MainDlg& w) {
         enableH1(w);
         w.controlVariable(u"chbtl2").set(1);
         w.control<QLineEdit>(u"h1Entry").setText("30");
         w.control<QLineEdit>(u"l1Entry").setText("10");
         // Here 15 lies above the 10 of L1, although the second lower limit has to be the lower
         // one; the remaining values are in order.
         w.control<QLineEdit>(u"l2Entry").setText("15");
         w.control<QLineEdit>(u"h1HumiEntry").setText("80");
         w.control<QLineEdit>(u"l1HumiEntry").setText("20");
     },
     getString("TEMP_ERROR"), nullptr, 24},
    {"colour of five characters",
     [](MainDlg& w) { w.control<QLineEdit>(u"pdfTitleColorEntry").setText("FF9A2"); },
     getString("COLOR_FORMAT_ERROR"), u"pdfTitleColorEntry", 40},
    {"colour with a leading #",
     [](MainDlg& w) { w.control<QLineEdit>(u"pdfTitleColorEntry").setText("#FF9A2"); },
     getString("COLOR_FORMAT_ERROR"), nullptr, 40},
};

TEST_F(InputCheck, RejectionShowsOneHintMovesTheFocusAndKeepsLaterFields) {
    for (const Rejection& r : rejections) {
        SCOPED_TRACE(r.name);
        // Takes back the edit, the boxes and the partly written record of the row before, which
        // would otherwise decide the outcome of this one.
        resetForm();

        r.edit(window);
        EXPECT_FALSE(check());

        if (r.box) {
            expectOneHint(*r.box);
        } else {
            // An empty temperature is refused without a word: the check fails and moves the focus,
            // but no box comes up.
            EXPECT_TRUE(dialogs.boxes.empty());
        }
        // A row without a focus entry expects the focus to stay where resetForm put it.
        QWidget* expectedFocus = r.focus != nullptr ? &window.control<QLineEdit>(r.focus) : neutral;
        EXPECT_EQ(QApplication::focusWidget(), expectedFocus);
        expectRewritten(r.rewritten);
    }
}

TEST_F(InputCheck, BoxComesBeforeTheFocusMoveExceptForAColourOfWrongLength) {
    window.control<QLineEdit>(u"recIntervalEntry").setText("0");
    EXPECT_FALSE(check());
    // When the interval's box came up the focus had not moved yet; it is on the entry only after
    // the check.
    EXPECT_EQ(focusAtBox, neutral);
    EXPECT_EQ(QApplication::focusWidget(), &window.control<QLineEdit>(u"recIntervalEntry"));

    dialogs.boxes.clear();
    // The interval has to be valid again, because the check stops at the first bad field and would
    // not get to the colour.
    window.control<QLineEdit>(u"recIntervalEntry").setText("10");
    // Without this the focus would still be on the interval entry from the first check.
    neutral->setFocus();
    window.control<QLineEdit>(u"pdfTitleColorEntry").setText("FF9A2");
    EXPECT_FALSE(check());
    // The reverse of the interval's order: for a colour of the wrong length the focus is already
    // on the entry when the box appears.
    EXPECT_EQ(focusAtBox, &window.control<QLineEdit>(u"pdfTitleColorEntry"));
}

TEST_F(InputCheck, ColourWithAWrongCharacterIsTracedUpperCasedBeforeItsBox) {
    // Six characters, so the length is right and the check fails on the "#" instead.
    window.control<QLineEdit>(u"pdfTitleColorEntry").setText("#ff9a2");
    bool tracedBeforeBox = false;
    // Replaces the callback set by the fixture, so focusAtBox is not recorded in this test.
    dialogs.onBox = [&](const RecordingDialogs::Box&) {
        // The entry holds lower case letters, so a match for the upper case text shows that the
        // value was converted before it was traced, and traced before the box.
        tracedBeforeBox = capture.anyLineContains("#FF9A2");
    };
    EXPECT_FALSE(check());
    EXPECT_TRUE(tracedBeforeBox);
}

// The check writes into the record as it goes and takes nothing back on a refusal. The interval
// and the company keep their new values, and the record stays stale from the URL on.
TEST_F(InputCheck, RejectedUrlLeavesTheIntervalFromTheFormInTheRecord) {
    window.control<QLineEdit>(u"recIntervalEntry").setText("61");
    window.control<QLineEdit>(u"pdfCompanyEntry").setText("Acme");
    window.control<QLineEdit>(u"pdfURLEntry").setText(repeated("u", 31));
    EXPECT_FALSE(check());
    EXPECT_EQ(settingData.recordInterval, FieldValue(61));
    EXPECT_EQ(settingData.pdfCompanyName, FieldValue(QString("Acme")));
    EXPECT_EQ(settingData.pdfurl, stale);
}

// One edit that the check must accept, and the value expected in the record afterwards.
struct Pass {
    const char* name;
    std::function<void(MainDlg&)> edit;
    // A pointer to the member of the record that this row looks at, so one loop can serve rows
    // about different fields.
    FieldValue SETTINGDATA::*field;
    // May differ from the typed text, both in value and in type: "61" is stored as the number 61,
    // and "ff9a23" as upper case text.
    FieldValue stored;
};

// The numeric rows sit on the edges of the accepted ranges, 1 and 720 for the interval and 0 and
// 1440 for the delay; the rejections use the values just outside, such as 721 and 1441.
// Temperatures are stored in tenths of a degree, so "10" becomes 100.
const Pass passes[] = {
    {"interval 1", [](MainDlg& w) { w.control<QLineEdit>(u"recIntervalEntry").setText("1"); },
     &SETTINGDATA::recordInterval, 1},
    {"interval 61", [](MainDlg& w) { w.control<QLineEdit>(u"recIntervalEntry").setText("61"); },
     &SETTINGDATA::recordInterval, 61},
    {"interval 720", [](MainDlg& w) { w.control<QLineEdit>(u"recIntervalEntry").setText("720"); },
     &SETTINGDATA::recordInterval, 720},
    {"delay 0", [](MainDlg& w) { w.control<QLineEdit>(u"startDelayEntry").setText("0"); },
     &SETTINGDATA::startDelay, 0},
    {"delay 300", [](MainDlg& w) { w.control<QLineEdit>(u"startDelayEntry").setText("300"); },
     &SETTINGDATA::startDelay, 300},
    {"delay 1440", [](MainDlg& w) { w.control<QLineEdit>(u"startDelayEntry").setText("1440"); },
     &SETTINGDATA::startDelay, 1440},
    {"company of 20 Chinese characters",
     [](MainDlg& w) {
         // 20 characters of two bytes make exactly the 40 bytes allowed.
         w.control<QLineEdit>(u"pdfCompanyEntry").setText(repeated("\xE6\xB8\xA9", 20));
     },
     &SETTINGDATA::pdfCompanyName, repeated("\xE6\xB8\xA9", 20)},
    {"company of 40 ASCII characters",
     [](MainDlg& w) { w.control<QLineEdit>(u"pdfCompanyEntry").setText(repeated("c", 40)); },
     &SETTINGDATA::pdfCompanyName, repeated("c", 40)},
    {"URL with a single #",
     [](MainDlg& w) { w.control<QLineEdit>(u"pdfURLEntry").setText("a.example/#top"); },
     &SETTINGDATA::pdfurl, "a.example/#top"},
    {"password of 20 characters",
     [](MainDlg& w) { w.control<QLineEdit>(u"pdfPasswordEntry").setText(repeated("p", 20)); },
     &SETTINGDATA::pdfPassword, repeated("p", 20)},
    {"an empty password, which clears the logger's",
     [](MainDlg& w) { w.control<QLineEdit>(u"pdfPasswordEntry").setText(""); },
     &SETTINGDATA::pdfPassword, ""},
    {"a password with spaces around a word",
     [](MainDlg& w) { w.control<QLineEdit>(u"pdfPasswordEntry").setText("  pw  "); },
     &SETTINGDATA::pdfPassword, "  pw  "},
    {"colour in lower case",
     [](MainDlg& w) { w.control<QLineEdit>(u"pdfTitleColorEntry").setText("ff9a23"); },
     &SETTINGDATA::pdfTitleColor, "FF9A23"},
    {"manual start keeps no start time",
     [](MainDlg& w) {
         // With start mode 0 the typed time is ignored and the number 0 is stored in its place.
         w.controlVariable(u"startMode").set(0);
         w.control<QLineEdit>(u"startTimeEntry").setText("2024-05-01 08:00");
     },
     &SETTINGDATA::startTime, 0},
    {"timed start keeps the typed start time",
     [](MainDlg& w) {
         // The same text as in the row before; only the mode differs, and now the time is stored
         // as it was typed.
         w.controlVariable(u"startMode").set(1);
         w.control<QLineEdit>(u"startTimeEntry").setText("2024-05-01 08:00");
     },
     &SETTINGDATA::startTime, "2024-05-01 08:00"},
    {"no time zone selected",
     [](MainDlg& w) { w.control<QComboBox>(u"timezoneDrop").setCurrentIndex(-1); },
     &SETTINGDATA::timezone, -1},
    {"H1 off: H1 below L1",
     [](MainDlg& w) {
         // H1 lies below L1, which would be refused with H1 switched on. With it off the values
         // are stored without being compared, 10 as 100.
         w.control<QLineEdit>(u"h1Entry").setText("10");
         w.control<QLineEdit>(u"l1Entry").setText("20");
     },
     &SETTINGDATA::h1temp, 100},
    {"H1 off: humidity abc reaches the record unchanged",
     [](MainDlg& w) { w.control<QLineEdit>(u"h1HumiEntry").setText("abc"); }, &SETTINGDATA::h1humi,
     "abc"},
    {"H1 on: humidity 100 over 20",
     [](MainDlg& w) {
         enableH1(w);
         w.control<QLineEdit>(u"h1Entry").setText("30");
         w.control<QLineEdit>(u"h1HumiEntry").setText("100");
         // The leading blank does not stop the humidity from being compared as a number, and the
         // record gets the text with its blank. The interval is stricter and refuses " 10".
         w.control<QLineEdit>(u"l1HumiEntry").setText(" 20");
     },
     &SETTINGDATA::l1humi, " 20"},
    {"H1 on, H2 off: H2 below H1 is not compared",
     [](MainDlg& w) {
         enableH1(w);
         // H2 at -10 lies below H1 at 30 but is switched off, so only its own range counts.
         w.control<QLineEdit>(u"h2Entry").setText("-10");
         w.control<QLineEdit>(u"h1Entry").setText("30");
         w.control<QLineEdit>(u"h1HumiEntry").setText("80");
     },
     &SETTINGDATA::h2temp, -100},
    {"H1 on, L2 off: L2 above L1 is not compared",
     [](MainDlg& w) {
         enableH1(w);
         w.control<QLineEdit>(u"h1Entry").setText("30");
         // L2 at 50 lies above L1, and again this does not matter while L2 is off.
         w.control<QLineEdit>(u"l2Entry").setText("50");
         w.control<QLineEdit>(u"h1HumiEntry").setText("80");
     },
     &SETTINGDATA::l2temp, 500},
};

TEST_F(InputCheck, PassingValuesReachTheRecordInTheirStoredForm) {
    for (const Pass& p : passes) {
        SCOPED_TRACE(p.name);
        resetForm();
        p.edit(window);
        EXPECT_TRUE(check());
        EXPECT_TRUE(dialogs.boxes.empty());
        EXPECT_EQ(settingData.*p.field, p.stored);
        // A check that passes must have gone through all the fields, not just the edited one.
        expectRewritten(fieldsInCheckOrder().size());
    }
}

TEST_F(InputCheck, PassRewritesEveryFieldFromTheFormAndChangesNoControl) {
    window.controlVariable(u"temperatureStyle").set(1);
    window.control<QLineEdit>(u"recIntervalEntry").setText("61");
    window.control<QLineEdit>(u"startDelayEntry").setText("300");
    window.controlVariable(u"startMode").set(1);
    window.control<QLineEdit>(u"startTimeEntry").setText("2024-05-01 08:00");
    window.control<QComboBox>(u"timezoneDrop").setCurrentIndex(22);
    window.controlVariable(u"chbtKeyStopEnable").set(1);
    window.control<QLineEdit>(u"pdfCompanyEntry").setText(repeated("\xE6\xB8\xA9", 20));
    window.control<QLineEdit>(u"pdfURLEntry").setText("#1");
    window.control<QLineEdit>(u"pdfTitleEntry").setText("Title");
    window.control<QLineEdit>(u"pdfShipmentIDEntry").setText("S-50");
    window.control<QComboBox>(u"languageDrop").setCurrentIndex(1);
    window.control<QComboBox>(u"timeFormateDrop").setCurrentIndex(2);
    window.control<QLineEdit>(u"pdfPasswordEntry").setText(repeated("p", 20));
    // With all four alarms on, every comparison between the limits applies, so the temperatures
    // below have to run downwards: 50.0, 30.5, -5.5 and -30, with humidity 100 over 20.
    for (ControlVariable* flag :
         {&window.controlVariable(u"chbth2"), &window.controlVariable(u"chbth1"),
          &window.controlVariable(u"chbtl1"), &window.controlVariable(u"chbtl2")}) {
        flag->set(1);
    }
    window.control<QLineEdit>(u"h2Entry").setText("50.0");
    window.control<QLineEdit>(u"h1Entry").setText("30.5");
    window.control<QLineEdit>(u"l1Entry").setText("-5.5");
    window.control<QLineEdit>(u"h1HumiEntry").setText("100");
    window.control<QLineEdit>(u"l1HumiEntry").setText("20");
    window.control<QLineEdit>(u"l2Entry").setText("-30");
    // The four boxes are given as hour, minute, second and type, and each position goes to the box
    // at the same index.
    const auto selectRule = [](std::array<QComboBox*, 4> drops, std::array<int, 4> positions) {
        for (std::size_t i = 0; i < drops.size(); ++i) {
            drops[i]->setCurrentIndex(positions[i]);
        }
    };
    selectRule({&window.control<QComboBox>(u"h2HourDrop"),
                &window.control<QComboBox>(u"h2MinuteDrop"),
                &window.control<QComboBox>(u"h2SecondDrop"), &window.control<QComboBox>(u"h2Drop")},
               {1, 2, 3, 1});
    // The hours, minutes and seconds are different numbers in all four alarms, so a value that
    // landed in the wrong field or alarm would be noticed.
    selectRule({&window.control<QComboBox>(u"h1HourDrop"),
                &window.control<QComboBox>(u"h1MinuteDrop"),
                &window.control<QComboBox>(u"h1SecondDrop"), &window.control<QComboBox>(u"h1Drop")},
               {4, 5, 6, 0});
    selectRule({&window.control<QComboBox>(u"l1HourDrop"),
                &window.control<QComboBox>(u"l1MinuteDrop"),
                &window.control<QComboBox>(u"l1SecondDrop"), &window.control<QComboBox>(u"l1Drop")},
               {7, 8, 9, 1});
    selectRule({&window.control<QComboBox>(u"l2HourDrop"),
                &window.control<QComboBox>(u"l2MinuteDrop"),
                &window.control<QComboBox>(u"l2SecondDrop"), &window.control<QComboBox>(u"l2Drop")},
               {99, 59, 58, 0});
    window.control<QLineEdit>(u"pdfTitleColorEntry").setText("ff9a23");

    EXPECT_TRUE(check());
    EXPECT_TRUE(dialogs.boxes.empty());
    // The focus is moved only for a refusal, so after a pass it has to be where it was.
    EXPECT_EQ(QApplication::focusWidget(), neutral);

    SETTINGDATA expected;
    expected.tempStyle = 1;
    expected.recordInterval = 61;
    expected.startDelay = 300;
    expected.startMode = 1;
    expected.startTime = "2024-05-01 08:00";
    expected.timezone = 22;
    expected.setKeyStopEnable = 1;
    expected.pdfCompanyName = repeated("\xE6\xB8\xA9", 20);
    expected.pdfurl = "#1";
    expected.pdfTitle = "Title";
    expected.pdfshipmentID = "S-50";
    expected.pdfLanguage = 1;
    expected.pdfTimeformat = 2;
    expected.pdfPassword = repeated("p", 20);
    expected.h2enable = expected.h1enable = expected.l1enable = expected.l2enable = 1;
    // Tenths of a degree as whole numbers: "50.0" gives 500, "30.5" gives 305 and "-5.5" gives
    // -55.
    expected.h2temp = 500;
    expected.h1temp = 305;
    expected.l1temp = -55;
    // Humidities are stored as the text of their entries and not as numbers, unlike the
    // temperatures.
    expected.h1humi = "100";
    expected.l1humi = "20";
    expected.l2temp = -300;
    expected.h2hour = 1, expected.h2minute = 2, expected.h2second = 3, expected.h2type = 1;
    expected.h1hour = 4, expected.h1minute = 5, expected.h1second = 6, expected.h1type = 0;
    expected.l1hour = 7, expected.l1minute = 8, expected.l1second = 9, expected.l1type = 1;
    expected.l2hour = 99, expected.l2minute = 59, expected.l2second = 58, expected.l2type = 0;
    expected.pdfTitleColor = "FF9A23";
    // Comparing field by field names the ones that differ, which one comparison of the whole
    // record would not do.
    for (const RecordField& field : fieldsInCheckOrder()) {
        EXPECT_EQ(settingData.*field.member, expected.*field.member) << field.name;
    }

    // The conversions apply to the record alone: the colour keeps its lower case in the entry
    // while the record holds "FF9A23", and the temperature is not shown in tenths.
    EXPECT_EQ(window.control<QLineEdit>(u"pdfTitleColorEntry").text(), "ff9a23");
    EXPECT_EQ(window.control<QLineEdit>(u"h1Entry").text(), "30.5");
}

// Loading the default record into the form and checking it again has to give the same record, so
// the defaults themselves must pass the rules.
TEST_F(InputCheck, UntouchedFormPassesWithTheDefaults) {
    EXPECT_TRUE(check());
    EXPECT_TRUE(dialogs.boxes.empty());
    SETTINGDATA expected;
    // The check stores a humidity as text, so the expected record gets the text "0" for both; the
    // other fields keep the defaults of SETTINGDATA.
    expected.h1humi = "0";
    expected.l1humi = "0";
    for (const RecordField& field : fieldsInCheckOrder()) {
        EXPECT_EQ(settingData.*field.member, expected.*field.member) << field.name;
    }
}

} // namespace
