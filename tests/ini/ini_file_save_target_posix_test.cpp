// Where a save may put its file: only over a regular file, directly or through links, and
// never over a FIFO, a device, a folder or a socket, which a save must neither open nor replace.
#include "templates/ini_file.h"
#include "tests/ini/failing_device.h"
#include "tests/support/file_bytes.h"
#include "tests/support/refused_save_targets.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Sets a single key, so the value is all in which the documents saved by these tests differ.
IniDocument documentWith(const QString& value) {
    IniDocument document;
    document.setValue(QStringLiteral("s"), QStringLiteral("a"), value);
    return document;
}

class IniFileSaveTarget : public testing::Test {
  protected:
    QString path(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }
    QString elsewhere(const char* name) const { return other.filePath(QString::fromUtf8(name)); }

    QTemporaryDir folder;
    QTemporaryDir other;
};

TEST_F(IniFileSaveTarget, WhatIsNotARegularFileIsRefusedAndLeftAsItWas) {
    std::vector<RefusedSaveTarget> targets = makeRefusedSaveTargets(QDir(folder.path()));
    // The device lies outside the temporary folder, so it joins the list by hand, with its
    // identity taken before the first save is tried.
    targets.push_back({"character device /dev/null", QStringLiteral("/dev/null"),
                       QStringLiteral("not a regular file"), identityOf("/dev/null")});
    // Stops the test when /dev/null is not a character device on this machine, because the saves
    // below would then be tried on an unexpected kind of node.
    ASSERT_EQ(identityOf("/dev/null").kind, static_cast<mode_t>(S_IFCHR));
    // Both listings are taken after the targets were made, so the targets count as expected
    // entries and only what a save adds or removes shows as a difference.
    const QStringList entriesBefore = folderEntries(folder.path());
    const QStringList rootBefore = folderEntries("/");
    for (const RefusedSaveTarget& target : targets) {
        SCOPED_TRACE(target.what);
        const Status status = writeIniFile(target.path, documentWith(QStringLiteral("new")));
        ASSERT_FALSE(status.ok());
        EXPECT_TRUE(status.error().startsWith(QStringLiteral("Cannot write ") + target.path))
            << status.error().toStdString();
        EXPECT_TRUE(status.error().contains(target.cause)) << status.error().toStdString();
        // A refusal alone is not enough: a save that had replaced the node before reporting its
        // error would be caught here.
        EXPECT_EQ(identityOf(target.path), target.before);
        // Nothing is made, not even the file a dangling link names.
        EXPECT_EQ(folderEntries(folder.path()), entriesBefore);
    }
    EXPECT_EQ(folderEntries("/"), rootBefore);
}

TEST_F(IniFileSaveTarget, ALinkToARegularFileStaysALinkAndTheFileTakesTheNewContent) {
    writeBytes(elsewhere("real.ftpl"), "[s]\na = earlier\n");
    writeBytes(path("near.ftpl"), "[s]\na = earlier\n");
    struct Case {
        const char* what;
        // The text stored in the link, which may be relative to the link's own folder; `file` is
        // the path where the content has to arrive.
        QString linkTarget;
        const char* link;
        QString file;
    };
    // The rows build on each other: chain.ftpl points at far.ftpl, which the first row makes, so
    // that row has to come before the third.
    const Case cases[] = {
        {"link into another folder", elsewhere("real.ftpl"), "far.ftpl", elsewhere("real.ftpl")},
        {"relative link", QStringLiteral("near.ftpl"), "relative.ftpl", path("near.ftpl")},
        {"link to a link", path("far.ftpl"), "chain.ftpl", elsewhere("real.ftpl")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QFile::link(c.linkTarget, path(c.link)));
        const NodeIdentity linkBefore = identityOf(path(c.link));
        // The link's name goes into the value, so real.ftpl, which two rows save, must change from
        // "through far.ftpl" to "through chain.ftpl"; content left by the earlier row cannot pass.
        const QString value = QStringLiteral("through %1").arg(QString::fromUtf8(c.link));

        const Status status = writeIniFile(path(c.link), documentWith(value));
        ASSERT_TRUE(status.ok()) << status.error().toStdString();
        EXPECT_EQ(readIniFile(c.file)->rawValue(QStringLiteral("s"), QStringLiteral("a")), value);
        const NodeIdentity linkAfter = identityOf(path(c.link));
        EXPECT_TRUE(linkAfter.isLink);
        EXPECT_EQ(linkAfter.linkTarget, linkBefore.linkTarget);
        // The path is a link and its kind is still that of a regular file, so `kind` describes the
        // node that the link leads to.
        EXPECT_EQ(linkAfter.kind, static_cast<mode_t>(S_IFREG));
    }
    // The temporary files went to the files' own folders and were renamed there.
    EXPECT_EQ(folderEntries(other.path()), QStringList{"real.ftpl"});
    EXPECT_EQ(folderEntries(folder.path()),
              (QStringList{"chain.ftpl", "far.ftpl", "near.ftpl", "relative.ftpl"}));
}

TEST_F(IniFileSaveTarget, AFailedWriteThroughALinkKeepsTheFileAndTheLink) {
    const QByteArray earlier("[s]\na = earlier\n");
    writeBytes(elsewhere("real.ftpl"), earlier);
    ASSERT_TRUE(QFile::link(elsewhere("real.ftpl"), path("link.ftpl")));
    const NodeIdentity linkBefore = identityOf(path("link.ftpl"));

    // The third argument wraps the device that the save writes to. The value alone has 5000
    // characters against the 100 given to FailingDevice, so the whole text cannot fit below that
    // number.
    const Status status =
        writeIniFile(path("link.ftpl"), documentWith(QString(5000, u'v')),
                     [](QIODevice& file) { return std::make_unique<FailingDevice>(file, 100); });
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(contentOf(elsewhere("real.ftpl")), earlier);
    EXPECT_EQ(identityOf(path("link.ftpl")), linkBefore);
    // Both folders are listed, since a leftover temporary file could lie beside the real file or
    // beside the link.
    EXPECT_EQ(folderEntries(other.path()), QStringList{"real.ftpl"});
    EXPECT_EQ(folderEntries(folder.path()), QStringList{"link.ftpl"});
}

} // namespace
