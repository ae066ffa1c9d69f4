/*
 * Checks reading and saving INI documents as whole files: the bytes on disk, the text encoding,
 * the line ends, the error messages and what a failed save leaves behind. The fixture gives each
 * test its own temporary folder, where files are made either as raw bytes or through writeIniFile.
 * The outcome is then judged from the raw content, from reading the file back, or from the
 * folder's listing, which would reveal a forgotten temporary file.
 */
#include "templates/ini_file.h"
#include "templates/ini_writer.h"
#include "tests/support/file_bytes.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class IniFile : public testing::Test {
  protected:
    QString path(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }
    // Hidden files are included so that a leftover temporary file whose name starts with a dot is
    // seen too; subfolders are not listed.
    QStringList folderContent() const {
        return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    QTemporaryDir folder;
};

// The system's encoding is UTF-8 on Linux and the ANSI code page on Windows, which the Windows
// tests run with set to Chinese (936, which holds Cyrillic too).
TEST_F(IniFile, WritesTheSystemsEncodingWithThePlatformLineEndAndReadsItBack) {
    IniDocument document;
    document.setValue(QStringLiteral("PDF"), QStringLiteral("pdfTitle"),
                      QStringLiteral("Температура 温度"));
    ASSERT_TRUE(writeIniFile(path("a.ftpl"), document).ok());
    QStringEncoder system(QStringConverter::System);
    // The line ends are replaced before encoding, so with "\r\n" as the platform's line end all
    // three breaks become two characters. The key went in as pdfTitle and is expected in lower
    // case.
    EXPECT_EQ(contentOf(path("a.ftpl")),
              system.encode(QStringLiteral("[PDF]\npdftitle = Температура 温度\n\n")
                                .replace(QStringLiteral("\n"), platformLineEnd())));
    const auto back = readIniFile(path("a.ftpl"));
    ASSERT_TRUE(back.ok()) << back.error().toStdString();
    EXPECT_EQ(*back, document);
    EXPECT_EQ(folderContent(), QStringList{QStringLiteral("a.ftpl")});
}

TEST_F(IniFile, BytesThatAreNotValidTextFailTheRead) {
    // The byte 0xff occurs nowhere in UTF-8, so decoding has to fail instead of putting a
    // replacement character into the value.
    writeBytes(path("bad.ftpl"), QByteArray("[s]\na = \xff\xfe\n"));
    const auto document = readIniFile(path("bad.ftpl"));
    ASSERT_FALSE(document.ok());
    EXPECT_TRUE(document.error().contains(QStringLiteral("not valid text")));
}

TEST_F(IniFile, AMissingFileFailsTheRead) {
    EXPECT_FALSE(readIniFile(path("absent.ftpl")).ok());
}

TEST_F(IniFile, AnUnreadableTextNamesTheFileAndTheLine) {
    writeBytes(path("x.ftpl"), QByteArray("[s]\r\nwords\r\n"));
    const auto document = readIniFile(path("x.ftpl"));
    ASSERT_FALSE(document.ok());
    EXPECT_TRUE(document.error().contains(QStringLiteral("x.ftpl: Line 2:")))
        << document.error().toStdString();
}

TEST_F(IniFile, AFailedWriteLeavesTheEarlierFileAndNoTemporaryFile) {
    writeBytes(path("keep.ftpl"), QByteArray("earlier content\n"));
    IniDocument badPercent;
    badPercent.setValue(QStringLiteral("s"), QStringLiteral("a"), QStringLiteral("80%"));
    IniDocument badCharacter;
    // A lone high surrogate is half of a character, which no text encoding can express, so this
    // save fails on encoding while the other document fails on its stray percent sign.
    badCharacter.setValue(QStringLiteral("s"), QStringLiteral("a"), QString(QChar(0xd800)));
    for (const IniDocument* document : {&badPercent, &badCharacter}) {
        EXPECT_FALSE(writeIniFile(path("keep.ftpl"), *document).ok());
        EXPECT_EQ(contentOf(path("keep.ftpl")), QByteArray("earlier content\n"));
        EXPECT_EQ(folderContent(), QStringList{QStringLiteral("keep.ftpl")});
    }
}

TEST_F(IniFile, AWriteIntoAMissingFolderFails) {
    IniDocument document;
    document.setValue(QStringLiteral("s"), QStringLiteral("a"), QStringLiteral("1"));
    EXPECT_FALSE(writeIniFile(path("no/such/folder/a.ftpl"), document).ok());
}

TEST_F(IniFile, AWriteReplacesTheWholeEarlierContent) {
    // The earlier content is far longer than the 11 characters of the new text, so a save that
    // wrote over it without cutting the rest off would leave x's at the end.
    writeBytes(path("t.ftpl"), QByteArray(1000, 'x'));
    IniDocument document;
    document.setValue(QStringLiteral("s"), QStringLiteral("a"), QStringLiteral("1"));
    ASSERT_TRUE(writeIniFile(path("t.ftpl"), document).ok());
    EXPECT_EQ(contentOf(path("t.ftpl")),
              QByteArray("[s]\na = 1\n\n").replace("\n", platformLineEnd().toLatin1()));
}

} // namespace
