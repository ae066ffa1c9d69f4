// Files that fail part-way through a write, and paths and texts that must cost little to
// refuse or to read.
#include "templates/ini_file.h"
#include "templates/ini_reader.h"
#include "templates/ini_writer.h"
#include "tests/ini/failing_device.h"
#include "tests/ini/ini_file_fixture.h"
#include "tests/support/file_bytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The callback given to writeIniFile puts a FailingDevice in front of the file being written, so
// the disk seems to fill up after `allowed` bytes. The earlier file must survive that unchanged.
TEST_F(IniFileFailure, AWriteThatFailsPartWayKeepsEveryByteOfTheEarlierFile) {
    const QByteArray earlier("[s]\na = earlier\n\n");
    const IniDocument document = documentOfSize(100000);
    // Each limit lies below the size of the document, whose value alone takes 100000 bytes; a
    // larger limit could let the write succeed.
    for (const qint64 allowed : {0LL, 1LL, 4096LL, 99999LL}) {
        SCOPED_TRACE(allowed);
        writeBytes(path("keep.ftpl"), earlier);
        const Status status = writeIniFile(path("keep.ftpl"), document, [&](QIODevice& file) {
            return std::make_unique<FailingDevice>(file, allowed);
        });
        ASSERT_FALSE(status.ok());
        EXPECT_TRUE(status.error().contains(QStringLiteral("No space left")))
            << status.error().toStdString();
        EXPECT_EQ(contentOf(path("keep.ftpl")), earlier);
        // The listing includes hidden entries, so a temporary file left behind would show up here
        // as well.
        EXPECT_EQ(folderContent(), QStringList{QStringLiteral("keep.ftpl")});
    }
}

// The same failure without an earlier file: the 10 bytes that got through must not remain under
// the target name or any other.
TEST_F(IniFileFailure, AWriteThatFailsPartWayCreatesNoFile) {
    const Status status = writeIniFile(path("new.ftpl"), documentOfSize(1000), [](QIODevice& file) {
        return std::make_unique<FailingDevice>(file, 10);
    });
    EXPECT_FALSE(status.ok());
    EXPECT_TRUE(folderContent().isEmpty());
}

// The counterpart of the failing writes: the limit of 1048576 bytes is far above the document's
// size, so the device passes everything on and the wrapping alone must change nothing.
TEST_F(IniFileFailure, AWriteThroughTheSeamThatSucceedsGivesTheWholeFile) {
    const IniDocument document = documentOfSize(5000);
    ASSERT_TRUE(writeIniFile(path("whole.ftpl"), document, [](QIODevice& file) {
                    return std::make_unique<FailingDevice>(file, 1 << 20);
                }).ok());
    EXPECT_EQ(*readIniFile(path("whole.ftpl")), document);
}

// The folder is made and then removed before the save, as when it disappears after the user chose
// it. The save must fail instead of creating the path anew.
TEST_F(IniFileFailure, AFolderThatVanishedFailsTheWriteAndIsNotMadeAgain) {
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("chosen")));
    const QString target = path("chosen/t.ftpl");
    ASSERT_TRUE(QDir(path("chosen")).removeRecursively());
    EXPECT_FALSE(writeIniFile(target, documentOfSize(10)).ok());
    EXPECT_FALSE(QFileInfo::exists(path("chosen")));
}

TEST_F(IniFileSpecialPath, AFileOfTheLimitReadsAndOneByteMoreFails) {
    const QByteArray head("[s]\na = 1\n");
    // The filler is one line of spaces, so the size changes but not the value. The head takes 10
    // bytes and the last line break 1, which leaves maxIniFileBytes - 11 spaces.
    QByteArray bytes = head + QByteArray(maxIniFileBytes - head.size() - 1, ' ') + '\n';
    ASSERT_EQ(bytes.size(), maxIniFileBytes);
    writeBytes(path("limit.ftpl"), bytes);
    const auto atLimit = readIniFile(path("limit.ftpl"));
    ASSERT_TRUE(atLimit.ok()) << atLimit.error().toStdString();
    EXPECT_EQ(atLimit->rawValue(QStringLiteral("s"), QStringLiteral("a")), QStringLiteral("1"));

    writeBytes(path("over.ftpl"), bytes + ' ');
    const auto over = readIniFile(path("over.ftpl"));
    ASSERT_FALSE(over.ok());
    EXPECT_TRUE(over.error().contains(QStringLiteral("larger than"))) << over.error().toStdString();
}

// Keys are matched without regard to case, both when looked up and when checked for duplicates.
// The repeated key stands near the start and its duplicate comes after all 20000, so the check
// must reach back over the whole section.
TEST(IniReaderAtScale, ManyKeysAreAllFoundAndALateDuplicateInAnyCaseIsRefused) {
    QString text = QStringLiteral("[s]\n");
    for (int i = 0; i < 20000; ++i) {
        text += QStringLiteral("Key%1 = %1\n").arg(i);
    }
    const auto document = readIni(text);
    ASSERT_TRUE(document.ok());
    EXPECT_EQ(document->sections()[0].entries.size(), 20000u);
    EXPECT_EQ(document->rawValue(QStringLiteral("s"), QStringLiteral("KEY19999")),
              QStringLiteral("19999"));
    const auto duplicate = readIni(text + QStringLiteral("kEy7 = again\n"));
    ASSERT_FALSE(duplicate.ok());
    EXPECT_TRUE(duplicate.error().contains(QStringLiteral("\"key7\" is given twice")))
        << duplicate.error().toStdString();
}

// Every section holds the same two keys, so a lookup that left the section out would return
// another section's value or refuse the text as holding duplicates.
TEST(IniReaderAtScale, ManySectionsOfTheSameKeysKeepEachValueInItsSection) {
    QString text;
    for (int i = 0; i < 20000; ++i) {
        text += QStringLiteral("[Part%1]\nKey = %1\nother = x%1\n").arg(i);
    }
    const auto document = readIni(text);
    ASSERT_TRUE(document.ok()) << document.error().toStdString();
    EXPECT_EQ(document->sections().size(), 20000u);
    EXPECT_EQ(document->rawValue(QStringLiteral("Part12345"), QStringLiteral("KEY")),
              QStringLiteral("12345"));
    EXPECT_EQ(document->rawValue(QStringLiteral("Part0"), QStringLiteral("other")),
              QStringLiteral("x0"));
    // Section names, unlike keys, are matched by case: "part12345" is not "Part12345".
    EXPECT_EQ(document->rawValue(QStringLiteral("part12345"), QStringLiteral("key")), std::nullopt);

    const std::pair<QString, QString> duplicates[] = {
        {QStringLiteral("[Part7]\n"), QStringLiteral("the section [Part7] is given twice")},
        {QStringLiteral("oTher = again\n"),
         QStringLiteral("the key \"other\" is given twice in section [Part19999]")},
    };
    // The text has 20000 sections of three lines each, so the added line is number 60001. A bare
    // key added there falls into the last section, Part19999.
    for (const auto& [added, why] : duplicates) {
        const auto refused = readIni(text + added);
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.error(), QStringLiteral("Line 60001: ") + why);
    }
}

// Empty lines count as part of a value only once an indented line follows them; before the next
// key they are dropped.
TEST(IniReaderAtScale, EmptyLinesWithinALongValueAreKeptAndTrailingOnesDropped) {
    QString text = QStringLiteral("[s]\na = first\n");
    QString expected = QStringLiteral("first");
    for (int i = 0; i < 1000; ++i) {
        text += QStringLiteral("\n\n  part%1\n").arg(i);
        // Three line breaks for two empty lines: one ends the line before, and each empty line
        // adds its own. The indentation of the continued line is not kept.
        expected += QStringLiteral("\n\n\npart%1").arg(i);
    }
    text += QStringLiteral("\n\n\nb = 2\n");
    const auto document = readIni(text);
    ASSERT_TRUE(document.ok()) << document.error().toStdString();
    EXPECT_EQ(document->rawValue(QStringLiteral("s"), QStringLiteral("a")), expected);
    EXPECT_EQ(document->rawValue(QStringLiteral("s"), QStringLiteral("b")), QStringLiteral("2"));
}

// The value of c is a single percent sign, b repeats it 300 times and a repeats b 300 times, hence
// 300 * 300 = 90000 between the angle brackets. Expanding every reference afresh would resolve c
// 90000 times, so the work would grow with the product of the levels instead of the number of
// keys.
TEST(IniReaderAtScale, ReferencesThatFanOutResolveEachKeyOnce) {
    // Each level refers 300 times to the next; every reference still gives its value.
    const auto document =
        readIni(QStringLiteral("[s]\na = <") + QStringLiteral("%(b)s").repeated(300) +
                QStringLiteral(">\nb = ") + QStringLiteral("%(c)s").repeated(300) +
                QStringLiteral("\nc = %(d)s\nd = %%\n"));
    ASSERT_TRUE(document.ok());
    const auto value = document->value(QStringLiteral("s"), QStringLiteral("a"));
    ASSERT_TRUE(value.ok()) << value.error().toStdString();
    EXPECT_EQ(*value, u'<' + QString(90000, u'%') + u'>');
}

TEST(IniReaderAtScale, AReferenceLoopAmongManyKeysStillFails) {
    const auto document = readIni(QStringLiteral("[s]\na = %(b)s%(b)s\nb = %(c)s%(a)s\nc = x\n"));
    // Reading succeeds despite the loop, because references are resolved only when a value is
    // asked for.
    ASSERT_TRUE(document.ok());
    // The loop runs from a to b and back to a. The reference to c beside it is a plain value that
    // resolves, and it must not hide the loop.
    const auto value = document->value(QStringLiteral("s"), QStringLiteral("a"));
    ASSERT_FALSE(value.ok());
    EXPECT_TRUE(value.error().contains(QStringLiteral("nested"))) << value.error().toStdString();
}

} // namespace
