// The move of the files an earlier version kept in another data folder: each file the current
// folder lacks moves by a rename, none replaces a file there, an SQLite database moves with its
// companions, a file that cannot move stays and is said, and what moved is said once.
#include "files/data_folder_move.h"
#include "tests/support/file_bytes.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// An earlier folder and the current one, in a folder of the test's, the layout of Windows:
// %LOCALAPPDATA%\kelvane-config-tool and %LOCALAPPDATA%\Kelvane.
class DataFolderMoves : public ::testing::Test {
  protected:
    QString earlier() const { return root.filePath(QStringLiteral("kelvane-config-tool")); }
    QString current() const { return root.filePath(QStringLiteral("Kelvane")); }

    void put(const QString& folder, const QString& name, const QByteArray& bytes) {
        ASSERT_TRUE(QDir().mkpath(folder));
        writeBytes(folder + u'/' + name, bytes);
    }

    std::vector<DataFolderMove> move() { return moveEarlierDataFiles({earlier()}, current()); }

    QTemporaryDir root;
};

TEST_F(DataFolderMoves, MoveEachFileTheCurrentFolderLacksAndSayItOnce) {
    put(earlier(), QStringLiteral("audit-station.key"), "station");
    put(earlier(), QStringLiteral("template-password.key"), "template");
    put(earlier(), QStringLiteral("settings.ini"), "[audit]\n");

    const std::vector<DataFolderMove> first = move();

    ASSERT_EQ(first.size(), 1U);
    EXPECT_EQ(first[0].moved,
              (QStringList{"audit-station.key", "settings.ini", "template-password.key"}));
    EXPECT_TRUE(first[0].stayed.isEmpty());
    EXPECT_EQ(contentOf(current() + "/audit-station.key"), "station");
    EXPECT_EQ(contentOf(current() + "/template-password.key"), "template");
    // The earlier folder, left empty, is gone: one folder of the tool's remains.
    EXPECT_FALSE(QFileInfo::exists(earlier()));
    const QString text = dataFolderMoveText(first[0]);
    EXPECT_EQ(text,
              QStringLiteral("The tool keeps your files in %1 now: audit-station.key, "
                             "settings.ini, template-password.key moved there from %2.")
                  .arg(QDir::toNativeSeparators(current()), QDir::toNativeSeparators(earlier())));
    EXPECT_FALSE(text.contains(u'\n'));

    // The next start finds nothing to move, and says nothing.
    const std::vector<DataFolderMove> second = move();
    EXPECT_TRUE(second.empty());
}

TEST_F(DataFolderMoves, NeverReplaceAFileOfTheCurrentFolder) {
    put(earlier(), QStringLiteral("audit-station.key"), "old key");
    put(earlier(), QStringLiteral("settings.ini"), "old settings");
    put(current(), QStringLiteral("audit-station.key"), "new key");

    const std::vector<DataFolderMove> moves = move();

    ASSERT_EQ(moves.size(), 1U);
    EXPECT_EQ(moves[0].moved, QStringList{"settings.ini"});
    EXPECT_EQ(moves[0].alike, QStringList{"audit-station.key"});
    EXPECT_EQ(contentOf(current() + "/audit-station.key"), "new key");
    EXPECT_EQ(contentOf(earlier() + "/audit-station.key"), "old key");
    EXPECT_TRUE(dataFolderMoveText(moves[0]).contains(
        QStringLiteral("audit-station.key stayed in %1, since %2 has its own.")
            .arg(QDir::toNativeSeparators(earlier()), QDir::toNativeSeparators(current()))));

    // A folder whose files the current one all has gives nothing to say, at every start.
    const std::vector<DataFolderMove> again = move();
    ASSERT_EQ(again.size(), 1U);
    EXPECT_FALSE(again[0].saysAnything());
    EXPECT_TRUE(dataFolderMoveText(again[0]).isEmpty());
    EXPECT_EQ(contentOf(earlier() + "/audit-station.key"), "old key");
}

// A database and its journal or write-ahead files belong together: they move as one, and one
// of them never goes alone to a folder where another database may lie.
TEST_F(DataFolderMoves, AnSqliteDatabaseMovesWithItsCompanionsOrNotAtAll) {
    struct Case {
        const char* name;
        QStringList inEarlier;
        QStringList inCurrent;
        QStringList moved;
        QStringList stayed;
        QStringList alike;
    };
    const Case cases[] = {
        {"with its companions",
         {"audit.sqlite", "audit.sqlite-wal", "audit.sqlite-shm"},
         {},
         {"audit.sqlite", "audit.sqlite-shm", "audit.sqlite-wal"},
         {},
         {}},
        {"the current folder has its own database",
         {"audit.sqlite", "audit.sqlite-journal"},
         {"audit.sqlite"},
         {},
         {},
         {"audit.sqlite", "audit.sqlite-journal"}},
        {"a write-ahead file without its database",
         {"audit.sqlite-wal", "notes.txt"},
         {"audit.sqlite"},
         {"notes.txt"},
         {"audit.sqlite-wal"},
         {}},
        {"a companion of the same name is there already",
         {"audit.sqlite", "audit.sqlite-wal"},
         {"audit.sqlite-wal"},
         {},
         {"audit.sqlite"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir fresh;
        root.swap(fresh);
        for (const QString& name : c.inEarlier) {
            put(earlier(), name, "earlier " + name.toUtf8());
        }
        for (const QString& name : c.inCurrent) {
            put(current(), name, "current " + name.toUtf8());
        }

        const std::vector<DataFolderMove> moves = move();

        ASSERT_EQ(moves.size(), 1U);
        EXPECT_EQ(moves[0].moved, c.moved);
        QStringList stayed;
        for (const DataFolderMove::Stayed& one : moves[0].stayed) {
            stayed.append(one.name);
            EXPECT_FALSE(one.cause.isEmpty());
        }
        EXPECT_EQ(stayed, c.stayed);
        EXPECT_EQ(moves[0].alike, c.alike);
        for (const QString& name : c.moved) {
            EXPECT_EQ(contentOf(current() + u'/' + name), "earlier " + name.toUtf8());
        }
        for (const QString& name : c.inCurrent) {
            EXPECT_EQ(contentOf(current() + u'/' + name), "current " + name.toUtf8());
        }
        for (const QString& name : c.stayed + c.alike) {
            EXPECT_EQ(contentOf(earlier() + u'/' + name), "earlier " + name.toUtf8());
        }
    }
}

// A file that cannot be moved (here: the current folder cannot be made, a file holds its name)
// stays where it is, with the cause said; the next start tries again.
TEST_F(DataFolderMoves, AFileThatCannotMoveStaysAndIsSaid) {
    put(earlier(), QStringLiteral("audit-station.key"), "station");
    writeBytes(current(), "a file where the folder should be");

    const std::vector<DataFolderMove> moves = move();

    ASSERT_EQ(moves.size(), 1U);
    EXPECT_TRUE(moves[0].moved.isEmpty());
    ASSERT_EQ(moves[0].stayed.size(), 1);
    EXPECT_EQ(moves[0].stayed[0].name, "audit-station.key");
    EXPECT_EQ(contentOf(earlier() + "/audit-station.key"), "station");
    EXPECT_EQ(dataFolderMoveText(moves[0]),
              QStringLiteral("audit-station.key could not be moved and stays in %1: %2 cannot be "
                             "made.")
                  .arg(QDir::toNativeSeparators(earlier()), QDir::toNativeSeparators(current())));

    ASSERT_TRUE(QFile::remove(current()));
    const std::vector<DataFolderMove> later = move();
    ASSERT_EQ(later.size(), 1U);
    EXPECT_EQ(later[0].moved, QStringList{"audit-station.key"});
    EXPECT_EQ(contentOf(current() + "/audit-station.key"), "station");
}

TEST_F(DataFolderMoves, NoEarlierFolderMovesNothing) {
    EXPECT_TRUE(move().empty());
    EXPECT_TRUE(moveEarlierDataFiles({}, current()).empty());
    EXPECT_FALSE(QFileInfo::exists(current()));
    // Subfolders are no file of the tool's: they stay.
    ASSERT_TRUE(QDir().mkpath(earlier() + "/backup"));
    const std::vector<DataFolderMove> moves = move();
    ASSERT_EQ(moves.size(), 1U);
    EXPECT_FALSE(moves[0].saysAnything());
    EXPECT_TRUE(QFileInfo(earlier() + "/backup").isDir());
}

} // namespace
