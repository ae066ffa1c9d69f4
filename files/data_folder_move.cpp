/*
 * Moves the files of earlier data folders into the current one, folder by folder in the order
 * given, and puts the result into words. The files of a folder are listed, grouped so that a
 * database takes its companions along, and then each group is moved, left or refused, which one
 * DataFolderMove records for the text made afterwards. A later folder meets what an earlier one
 * brought, so the first folder that brings a name wins.
 */
#include "files/data_folder_move.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>

namespace {

// The translation context of the texts.
struct DataFolderMoveText {
    Q_DECLARE_TR_FUNCTIONS(DataFolderMoveText)
};

// The files SQLite keeps beside a database, which belong to it alone.
constexpr std::array<QLatin1StringView, 3> kCompanionEndings = {
    QLatin1StringView("-journal"), QLatin1StringView("-wal"), QLatin1StringView("-shm")};

// The database a companion file belongs to; empty for any other file.
QString databaseOf(const QString& name) {
    for (QLatin1StringView ending : kCompanionEndings) {
        // A name that is nothing but an ending belongs to no database: "a.db-wal" gives "a.db",
        // "-wal" gives an empty text.
        if (name.endsWith(ending) && name.size() > ending.size()) {
            return name.chopped(ending.size());
        }
    }
    return {};
}

// One database with its companions, or one other file: moved together or not at all.
struct MoveGroup {
    QString main;
    QStringList companions;
};

// Renames each of `names` from `from` to `to`, in order; on the first that fails, renames those
// already moved back and gives the cause.
QString renameAll(const QDir& from, const QDir& to, const QStringList& names) {
    for (qsizetype at = 0; at < names.size(); ++at) {
        const QString target = to.filePath(names[at]);
        QString cause;
        // For a companion this is the only look at the target name; moveFolder checks just the
        // group's main file.
        if (QFileInfo::exists(target)) {
            cause = DataFolderMoveText::tr("%1 holds a file of that name")
                        .arg(QDir::toNativeSeparators(to.path()));
        } else {
            QFile file(from.filePath(names[at]));
            if (!file.rename(target)) {
                cause = file.errorString();
            }
        }
        if (!cause.isEmpty()) {
            // Runs back from the last file moved: a failure at index 2 renames 1 and then 0 back,
            // one at index 0 has nothing to undo.
            for (qsizetype back = at - 1; back >= 0; --back) {
                QFile::rename(to.filePath(names[back]), from.filePath(names[back]));
            }
            return cause;
        }
    }
    return {};
}

DataFolderMove moveFolder(const QString& earlier, const QString& current) {
    DataFolderMove move{earlier, current, {}, {}, {}};
    const QDir from(earlier);
    const QDir to(current);
    const QStringList files = from.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    std::vector<MoveGroup> groups;
    QStringList companions;
    for (const QString& name : files) {
        const QString database = databaseOf(name);
        // A companion whose database is not in the folder forms a group of its own, which the loop
        // over the groups then refuses. The others wait until each database has its group.
        if (database.isEmpty() || !files.contains(database)) {
            groups.push_back({name, {}});
        } else {
            companions.append(name);
        }
    }
    for (const QString& name : companions) {
        for (MoveGroup& group : groups) {
            if (group.main == databaseOf(name)) {
                group.companions.append(name);
            }
        }
    }
    for (const MoveGroup& group : groups) {
        // The companions stay as well: they belong to this database, not to the one of the same
        // name in the current folder.
        if (QFileInfo::exists(to.filePath(group.main))) {
            move.alike.append(group.main);
            move.alike.append(group.companions);
            continue;
        }
        const QString database = databaseOf(group.main);
        // A main name that still has a companion ending is a companion without its database:
        // "a.db-wal" stays, and the cause names "a.db".
        if (!database.isEmpty()) {
            move.stayed.append(
                {group.main, DataFolderMoveText::tr("its database %1 is not there").arg(database)});
            continue;
        }
        // The folder is made only when a group is about to move, so a start with nothing to move
        // creates none.
        if (!to.exists() && !QDir().mkpath(current)) {
            move.stayed.append({group.main, DataFolderMoveText::tr("%1 cannot be made")
                                                .arg(QDir::toNativeSeparators(current))});
            continue;
        }
        // The companions first, so that the database never arrives without them.
        const QString cause = renameAll(from, to, group.companions + QStringList{group.main});
        if (cause.isEmpty()) {
            move.moved.append(group.main);
            move.moved.append(group.companions);
        } else {
            move.stayed.append({group.main, cause});
        }
    }
    // Groups add a database and its companions in one go, which can break the name order: "a.db",
    // "a.db-wal", "a.db-old" becomes "a.db", "a.db-old", "a.db-wal".
    move.moved.sort();
    move.alike.sort();
    // An earlier folder left empty goes, so that one folder of the tool's remains.
    if (!move.moved.isEmpty() &&
        from.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        // rmdir takes away only an empty folder, so a file that arrives after the check above is
        // kept.
        QDir().rmdir(earlier);
    }
    return move;
}

} // namespace

std::vector<DataFolderMove> moveEarlierDataFiles(const QStringList& earlier,
                                                 const QString& current) {
    std::vector<DataFolderMove> moves;
    for (const QString& folder : earlier) {
        // A missing folder gives no entry at all; one that exists gives an entry even when that
        // has nothing to say.
        if (QDir(folder).exists()) {
            moves.push_back(moveFolder(folder, current));
        }
    }
    return moves;
}

QString dataFolderMoveText(const DataFolderMove& move) {
    if (!move.saysAnything()) {
        return {};
    }
    const QString from = QDir::toNativeSeparators(move.from);
    const QString to = QDir::toNativeSeparators(move.to);
    QStringList sentences;
    if (!move.moved.isEmpty()) {
        // All texts go in with one arg call, so that a "%1" inside a file name is not taken for a
        // place to fill.
        sentences.append(
            DataFolderMoveText::tr("The tool keeps your files in %1 now: %2 moved there from %3.")
                .arg(to, move.moved.join(QStringLiteral(", ")), from));
    }
    for (const DataFolderMove::Stayed& stayed : move.stayed) {
        sentences.append(DataFolderMoveText::tr("%1 could not be moved and stays in %2: %3.")
                             .arg(stayed.name, from, stayed.cause));
    }
    // Reached only when a file moved or was refused; names that are merely alike end in the empty
    // text above and are not told again at each start.
    if (!move.alike.isEmpty()) {
        sentences.append(DataFolderMoveText::tr("%1 stayed in %2, since %3 has its own.")
                             .arg(move.alike.join(QStringLiteral(", ")), from, to));
    }
    return sentences.join(u' ');
}
