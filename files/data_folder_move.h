#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// What a start did with the files of one earlier data folder of the tool (`from`): the files
// it moved into the current data folder (`to`), those it could not move, and those it left
// because the current folder holds a file of the same name, which is never replaced.
struct DataFolderMove {
    struct Stayed {
        QString name;
        QString cause;
    };

    QString from;
    QString to;
    QStringList moved;    // file names, in name order
    QList<Stayed> stayed; // could not be moved: they stay in `from`
    QStringList alike;    // `to` holds its own file of each name: they stay in `from`

    // Whether this start has something to say: a file moved, or one that could not be.
    bool saysAnything() const { return !moved.isEmpty() || !stayed.isEmpty(); }
};

// Moves each file of each of the `earlier` folders that `current` lacks into `current`, made
// when missing: each by a rename on the same volume, never over a file `current` holds. An
// SQLite database moves with its journal and write-ahead files ("-journal", "-wal", "-shm"),
// all of them or none; one of those files without its database stays. A file that cannot be
// moved stays where it is with the cause, and the next start tries it again; a folder that
// does not exist, or holds only files `current` has too, gives nothing to say, so what was
// moved is said once. Subfolders stay as they are; an earlier folder that the move left empty
// is removed.
std::vector<DataFolderMove> moveEarlierDataFiles(const QStringList& earlier,
                                                 const QString& current);

// What a start says of `move`, in the window's language where a translator is installed, as
// one line: "The tool keeps your files in C:\…\Kelvane now: audit-station.key moved there from
// C:\…\kelvane-config-tool." and what stayed there; empty when `move` has nothing to say.
QString dataFolderMoveText(const DataFolderMove& move);
