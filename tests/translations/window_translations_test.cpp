/*
 * Checks the Russian and Chinese texts at three levels. Some tests build a WindowTranslations and
 * read texts through getString, Qt's own lookup or a failure message while it lives, and again
 * after it is gone. Others go to the built translation files and the .ts sources, looking for
 * missing texts or altered parts. The last test builds whole windows and compares texts composed
 * with numbers. Each test lets one language end before it starts the next.
 */
#include "app/command_progress_text.h"
#ifdef KELVANE_AUDIT_TRAIL
#include "audit/audit_failure.h"
#endif
#include "settings/input_rules.h"
#include "settings/settings_record.h"
#include "tests/translations/translated_window.h"
#include "ui_text/language.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTranslator>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// Asks for a text of Qt's own, which shows whether Qt's translations are in use;
// QCoreApplication::translate returns the source text "&Yes" when no installed translator has it.
QString qtYes() {
    return QCoreApplication::translate("QPlatformTheme", "&Yes");
}

TEST(WindowTranslations, InstallTheToolsAndQtsOwnTextsWhileTheyLive) {
    struct Case {
        WindowLanguage language;
        QString temperature;
        QString hint;
        QString yes;
    };
    const Case cases[] = {
        {WindowLanguage::Russian, "Температура", "Подсказка", "&Да"},
        {WindowLanguage::Chinese, "温度", "提示", "是(&Y)"},
    };
    for (const Case& c : cases) {
        {
            // The inner block bounds this object's life, so the checks after it see the state its
            // destructor leaves.
            const WindowTranslations translations(c.language, builtTranslationFolders());
            EXPECT_TRUE(translations.ownTextsLoaded());
            EXPECT_EQ(getString("TEMPERATURE"), c.temperature);
            EXPECT_EQ(getString("HINT"), c.hint);
            EXPECT_EQ(qtYes(), c.yes);
            // The lookup by tag is the same: no row is a translation's key.
            EXPECT_EQ(getString("hint"), "");
            EXPECT_EQ(getString("unknown time zone"), "");
        }
        EXPECT_EQ(getString("TEMPERATURE"), "Temperature");
        EXPECT_EQ(getString("HINT"), "Hint");
        EXPECT_EQ(qtYes(), "&Yes");
    }
}

#ifdef KELVANE_AUDIT_TRAIL
// The audit trail's own words reach the window's boxes in the window's language; the cause,
// the database's words, stays as it came.
TEST(WindowTranslations, TheAuditTrailsFailuresAreTranslated) {
    const AuditFailure failure{AuditFailure::Kind::NotWritable, QStringLiteral("/srv/audit.sqlite"),
                               QStringLiteral("disk I/O error")};
    const struct {
        WindowLanguage language;
        QString message;
    } cases[] = {
        {WindowLanguage::Russian,
         "Журнал аудита /srv/audit.sqlite: недоступен для записи: disk I/O error"},
        {WindowLanguage::Chinese, "审计记录 /srv/audit.sqlite 无法写入: disk I/O error"},
    };
    for (const auto& c : cases) {
        const WindowTranslations translations(c.language, builtTranslationFolders());
        // One failure object is asked again in each language, so the wording must be chosen when
        // message() is called, not when the failure is made.
        EXPECT_EQ(failure.message(), c.message);
    }
    EXPECT_EQ(failure.message(),
              "The audit trail /srv/audit.sqlite cannot be written: disk I/O error");
}
#endif

TEST(WindowTranslations, EnglishOrAMissingFileLeavesTheEnglishTexts) {
    {
        const WindowTranslations english(WindowLanguage::English, builtTranslationFolders());
        EXPECT_FALSE(english.ownTextsLoaded());
        EXPECT_EQ(getString("HINT"), "Hint");
    }
    {
        const WindowTranslations nowhere(WindowLanguage::Russian, {QStringLiteral("/no/such")});
        EXPECT_FALSE(nowhere.ownTextsLoaded());
        EXPECT_EQ(getString("HINT"), "Hint");
        EXPECT_EQ(qtYes(), "&Yes");
    }
}

// Every row of the string table has a finished translation in both languages (lrelease
// leaves unfinished ones out).
TEST(WindowTranslations, EveryTableRowIsTranslated) {
    for (const char* suffix : {"ru", "zh_CN"}) {
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral("kelvane_") + suffix,
                                    builtTranslationFolders().first()));
        for (const LangRow& row : LangData) {
            if (*row.english == '\0') {
                continue;
            }
            // The translator is asked directly and never installed: it returns an empty string for
            // an unknown text, where a lookup through the application would return the English and
            // hide the gap.
            EXPECT_FALSE(translator.translate(translationContext, row.english).isEmpty())
                << suffix << ": " << row.tag;
        }
    }
}

struct TsMessage {
    QString context;
    QString source;
    QString translation;
    bool finished = true;
};

// Makes one forward pass over the XML. The latest name element gives the context of the messages
// that follow, a source element starts a message, and a translation element completes the last
// one. A message without a translation keeps an empty text, which the caller rejects.
std::vector<TsMessage> readTsFile(const QString& path) {
    QFile file(path);
    // ASSERT_TRUE cannot be used in a function that returns a value, so a failed open is recorded
    // and the code runs on to return an empty list.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    std::vector<TsMessage> messages;
    QString context;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            continue;
        }
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            messages.push_back({context, xml.readElementText(), {}});
        } else if (xml.name() == QLatin1String("translation") && !messages.empty()) {
            // The attributes have to be read first, because readElementText moves the reader on to
            // the end of the element. Any type value, such as "unfinished", counts as not
            // finished.
            messages.back().finished = xml.attributes().value("type").isEmpty();
            messages.back().translation = xml.readElementText();
        }
    }
    // A parse error also makes atEnd() true, so without this check a broken file would look like a
    // short one.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
}

// What a translation must keep as the English text has it: the places of the arguments,
// numbers, units, the "##" rule, colour and command texts, file names.
QStringList keptParts(const QString& text) {
    // Matches do not overlap: "UTC-0" is taken whole and yields no separate "-0", while "between
    // -30 ~ 70" yields "-30" and "70".
    static const QRegularExpression kept(QStringLiteral(
        R"(%\d|-?\d+|°[CF]|##|FF9A23|Mode=2|UTC-0|ASCII|PDF|USB|MIT|udev|docs/device-access\.md)"));
    QStringList parts;
    for (const QRegularExpressionMatch& match : kept.globalMatch(text)) {
        parts.append(match.captured());
    }
    // Word order differs between languages, so the order of the parts is dropped; repeats stay, so
    // a number used twice must appear twice.
    parts.sort();
    return parts;
}

TEST(WindowTranslations, TranslationsAreFinishedAndKeepNumbersUnitsAndArguments) {
    for (const char* file : {"kelvane_ru.ts", "kelvane_zh_CN.ts"}) {
        const std::vector<TsMessage> messages =
            readTsFile(QStringLiteral(KELVANE_TS_FOLDER "/") + file);
        // Leaves out the four empty rows at the table's end; the strict comparison demands at
        // least one message beyond the filled rows.
        EXPECT_GT(messages.size(), LangData.size() - 4) << file;
        for (const TsMessage& message : messages) {
            const std::string where = std::string(file) + ": " + message.context.toStdString() +
                                      ": " + message.source.toStdString();
            EXPECT_TRUE(message.finished) << where;
            EXPECT_FALSE(message.translation.trimmed().isEmpty()) << where;
            EXPECT_EQ(keptParts(message.translation), keptParts(message.source)) << where;
        }
    }
}

// The texts put together from parts and numbers read right in each language.
TEST(WindowTranslations, ComposedTextsKeepTheirNumbers) {
    {
        const TranslatedWindow russian(WindowLanguage::Russian);
        const MainDlg& window = russian.bench.window;
        EXPECT_EQ(window.rootDlg->windowTitle(), "Kelvane: настройка логгера V1.0");
        EXPECT_EQ(window.control<QLineEdit>(u"recIntervalEntry").accessibleDescription(),
                  QStringLiteral("Время между двумя записями в минутах: целое число от %1 до %2.")
                      .arg(minRecordInterval)
                      .arg(maxRecordInterval));
        EXPECT_EQ(window.control<QLineEdit>(u"h1Entry").accessibleDescription(),
                  "Градусы от -30.0 до 70.0, не более одного знака после точки.");
        // Only the start is compared; the rest of the warning is left open.
        EXPECT_TRUE(
            window.control<QLineEdit>(u"pdfPasswordEntry")
                .accessibleDescription()
                .startsWith(QStringLiteral("Не более %1 символов ASCII, без \"##\". Внимание!")
                                .arg(LEN_PASSWORD)));
        EXPECT_EQ(window.control<QPushButton>(u"buttonReadDevice").text(), "Считать логгер (&R)");
        EXPECT_EQ(progressText(WindowCommand::Read,
                               {.stage = CommandProgress::Stage::Step, .step = 4, .steps = 12}),
                  "Чтение логгера: шаг 4 из 12");
        EXPECT_EQ(quietEndingText(WindowCommand::RegeneratePdf,
                                  {.ending = Ending::CannotOpen, .device = "/dev/hidraw3"}),
                  "Создать PDF: логгер не удаётся открыть (/dev/hidraw3)");
    }
    const TranslatedWindow chinese(WindowLanguage::Chinese);
    EXPECT_EQ(chinese.bench.window.control<QPushButton>(u"buttonSaveDevice").text(),
              "写入设备 (&S)");
    EXPECT_EQ(progressText(WindowCommand::Write,
                           {.stage = CommandProgress::Stage::Step, .step = 2, .steps = 9}),
              "正在写入记录仪：第 2 步，共 9 步");
}

} // namespace
