// Cross-checks the reader against Python's configparser (basic interpolation, strict mode),
// whose reading rules the template files follow. Skipped when python3 is missing.
#include "templates/ini_reader.h"
#include "tests/support/file_bytes.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Prints, per file given, one JSON line: null when the file is unreadable, else a list of
// [section, [[key, value or null], ...]] with every value interpolated (null on failure).
const char* referenceScript = R"(
import configparser, json, sys
for path in sys.argv[1:]:
    parser = configparser.ConfigParser(interpolation=configparser.BasicInterpolation(), strict=True)
    try:
        with open(path, encoding='utf-8') as f:
            parser.read_file(f)
    except configparser.Error:
        print(json.dumps(None)); continue
    result = []
    for section in parser.sections():
        entries = []
        for key in parser[section]:
            try:
                entries.append([key, parser.get(section, key)])
            except configparser.Error:
                entries.append([key, None])
        result.append([section, entries])
    print(json.dumps(result))
)";

// Builds the same JSON shape as the script prints, so that the two can be compared as a whole. A
// text that cannot be read becomes null and so does a value that cannot be resolved; the error
// messages are not compared. Sections and entries are arrays, so their order counts too.
QJsonValue ourReading(const QString& text) {
    const auto document = readIni(text);
    if (!document) {
        return QJsonValue::Null;
    }
    QJsonArray sections;
    for (const IniSection& section : document->sections()) {
        QJsonArray entries;
        for (const IniEntry& entry : section.entries) {
            // The lookup resolves percent forms, as parser.get does on the other side; entry.value
            // would give the raw text.
            const auto value = document->value(section.name, entry.key);
            entries.append(QJsonArray{entry.key, value ? QJsonValue(*value) : QJsonValue::Null});
        }
        sections.append(QJsonArray{section.name, entries});
    }
    return sections;
}

const char* const texts[] = {
    "",
    "[s]\nkey=value\n",
    "[s]\nKey : Value\nOTHER=x:y=z\n",
    "[Setting]\n[setting]\n[ PARA ]\n[a]b]\n[c] tail\n",
    "a = 1\n[s]\n",
    "  \n  a = 1\n",
    "[s]\nwords\n",
    "[s\n",
    "[]\n",
    "[s]\n[]\n",
    "[s]\n= 1\n",
    "[s]\n : 1\n",
    "[s]\n[t]\n[s]\n",
    "[s]\nKey = 1\nkEY: 2\n",
    "[s]\na = 1\n[t]\na = 2\n",
    "# c\n; c\n[s]\n  # c\nkey = 1 ; not # comment\nx = #y\n",
    "[s]\nkey = first\n  second\n\tthird\n",
    "[s]\nkey = a\n\n  b\n\n\nnext = c\n\n",
    "[s]\nkey = a\n  # note\n  b\n",
    "[s]\nkey =\n  b\n",
    "[s]\nkey = a\n  [t]\n",
    "[s]\n  a = 1\n  b = 2\n    c\n",
    "[s]\n  a = 1\n b = 2\n",
    "[s]\r\na = 1\r\n  b\r\n\r\n  c\r\n",
    "[s]\ra = 1\r  b\rc = 2",
    "[s]\r\na = 1\rb = 2\nc = 3",
    "[s]\na = 80%%\nb = 80%\nc = %(a)s!\nd = %(A)s\ne = %(zz)s\nf = %(f)s\n",
    "[s]\na = %(b)s\nb = %(c)s\nc = %(d)s\nd = %(e)s\ne = %(f)s\nf = %(g)s\ng = %(h)s\n"
    "h = %(i)s\ni = %(j)s\nj = %%\n",
    "[s]\na = %(b)s\nb = %(c)s\nc = %(d)s\nd = %(e)s\ne = %(f)s\nf = %(g)s\ng = %(h)s\n"
    "h = %(i)s\ni = %(j)s\nj = %(k)s\nk = %%\n",
    "[s]\na = %(b)s\nb = %(a)s\nc = %()s\nd = %(a\ne = %(a)d\nf = %%%\ng = %( a )s\n",
    "[s]\na = %(b)s\nb = one\n  two\n",
    "[s]\na = x\x1f\n\x1c b = y\n",
    "[Настройка]\nКлюч = 温度\u3000\n",
    "[s]\na\t=\tb\t\n\tc\t\n",
};

TEST(IniReferenceReader, ReadsEveryTextAsPythonsConfigparserDoes) {
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) {
        GTEST_SKIP() << "python3 is not on this machine";
    }
    QTemporaryDir folder;
    // With -c, the arguments after the script reach it as sys.argv[1:], so the file paths added
    // below arrive in the order of `texts`.
    QStringList arguments{QStringLiteral("-c"), QString::fromUtf8(referenceScript)};
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        const QString path = folder.filePath(QString::number(i));
        // A failed ASSERT inside a helper only leaves that helper; this wrapper ends the test as
        // well, so Python is not run on a missing file.
        ASSERT_NO_FATAL_FAILURE(writeBytes(path, texts[i]));
        arguments << path;
    }
    QProcess process;
    process.start(python, arguments);
    // One process reads all the files, so the limit of 30 seconds holds for the whole run and not
    // for each text.
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    // trimmed() takes off the last line end, which would otherwise give an extra empty line.
    // json.dumps escapes line breaks within values, so each file stays on one line and the count
    // can be checked.
    const QList<QByteArray> lines = process.readAllStandardOutput().trimmed().split('\n');
    ASSERT_EQ(static_cast<std::size_t>(lines.size()), std::size(texts));
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        // A JSON document has an array or an object at its top, so the line is put in brackets and
        // taken out again: "null" is parsed as "[null]" and gives its element 0.
        const QJsonValue reference =
            QJsonDocument::fromJson("[" + lines[static_cast<qsizetype>(i)] + "]").array().at(0);
        const QJsonValue ours = ourReading(QString::fromUtf8(texts[i]));
        EXPECT_EQ(ours, reference)
            << "text: " << texts[i]
            << "\nours:      " << QJsonDocument(QJsonArray{ours}).toJson().toStdString()
            << "reference: " << lines[static_cast<qsizetype>(i)].toStdString();
    }
}

} // namespace
