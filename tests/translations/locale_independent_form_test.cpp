// The form and the templates keep the logger's own forms of numbers and dates whatever the
// locale: a decimal point, never a comma, and day-month-year clocks.
#include "tests/translations/translated_window.h"
#include "ui_text/language.h"

#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The application's default locale for the length of a test.
class DefaultLocale {
  public:
    // By the time this body runs, before_ already holds the earlier default.
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(before_); }
    DefaultLocale(const DefaultLocale&) = delete;
    DefaultLocale& operator=(const DefaultLocale&) = delete;

  private:
    // A default-constructed QLocale takes the default of that moment, and members are built before
    // the constructor's body, so this is the locale to put back.
    QLocale before_;
};

// Locale and window language are set apart from each other, so a Chinese window can run under a
// Russian locale.
struct Case {
    QLocale::Language locale;
    QLocale::Territory territory;
    WindowLanguage language;
};

class LocaleIndependentForm : public ::testing::TestWithParam<Case> {};

TEST_P(LocaleIndependentForm, NumbersAndClocksKeepTheLoggersForms) {
    // Declared before the window, so the locale is in force while the window is built and until it
    // is destroyed.
    const DefaultLocale locale(QLocale(GetParam().locale, GetParam().territory));
    // With a point as the locale's own separator the checks below would prove nothing.
    ASSERT_EQ(QLocale().decimalPoint(), ",");
    TranslatedWindow translated(GetParam().language);
    WindowOnBench& bench = translated.bench;
    MainDlg& window = bench.window;
    bench.startUp();

    EXPECT_EQ(window.control<QLineEdit>(u"h1Entry").text(), "0.0");
    EXPECT_EQ(window.control<QLineEdit>(u"l1HumiEntry").text(), "0");
    EXPECT_EQ(window.control<QLineEdit>(u"computerTimeEntry").text(), "05-03-2024 06:07:08");
    // The record holds tenths, so -125 has to show as -12.5.
    bench.settingData.h1temp = -125;
    EXPECT_FALSE(window.reloadData());
    EXPECT_EQ(window.control<QLineEdit>(u"h1Entry").text(), "-12.5");

    // A decimal point passes; the locale's comma is no number the logger reads.
    window.control<QLineEdit>(u"h1Entry").setText("25.5");
    window.control<QLineEdit>(u"l1Entry").setText("-12.5");
    window.control<QLineEdit>(u"recIntervalEntry").setText("720");
    ASSERT_TRUE(window.checkInputData());
    // The way back from form to record: "25.5" is stored as 255.
    EXPECT_EQ(bench.settingData.h1temp.toText(), "255");
    EXPECT_EQ(bench.settingData.l1temp.toText(), "-125");
    window.control<QLineEdit>(u"h1Entry").setText("25,5");
    EXPECT_FALSE(window.checkInputData());
    ASSERT_FALSE(bench.dialogs.boxes.empty());
    // Taken from getString, not written out, since the window's language changes from case to
    // case.
    EXPECT_EQ(bench.dialogs.boxes.back().text, getString("TEMP_ERROR"));

    // The template holds tenths as whole numbers, in any language.
    window.control<QLineEdit>(u"h1Entry").setText("25.5");
    const QTemporaryDir folder;
    const QString path = folder.filePath("plan.ftpl");
    // The answer must be queued before saveTemplate asks for a file.
    bench.dialogs.fileAnswers.push_back(path);
    window.saveTemplate();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains("h1temp = 255")) << text.toStdString();
    EXPECT_TRUE(text.contains("l1temp = -125")) << text.toStdString();
    EXPECT_TRUE(text.contains("recordinterval = 720")) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    CommaLocales, LocaleIndependentForm,
    ::testing::Values(Case{QLocale::German, QLocale::Germany, WindowLanguage::English},
                      Case{QLocale::Russian, QLocale::Russia, WindowLanguage::Russian},
                      Case{QLocale::Russian, QLocale::Russia, WindowLanguage::Chinese}),
    [](const ::testing::TestParamInfo<Case>& info) {
        // Test names must be unique and may hold only letters, digits and underscores. The two
        // Russian-locale cases differ only in the language part; English has an empty suffix and
        // gets "en", as in de_DE_en.
        return QLocale(info.param.locale, info.param.territory).name().toStdString() + "_" +
               (translationSuffix(info.param.language).isEmpty()
                    ? std::string("en")
                    : translationSuffix(info.param.language).toStdString());
    });

} // namespace
