#pragma once

#include <QString>
#include <QStringList>

// Where this user's files of the tool are kept: the one data folder that holds the station
// key, the template password's key and the default audit trail (and on Windows the settings
// file), and the folders an earlier version kept some of them in, whose files a start moves
// into it (moveEarlierDataFiles in files/). On Linux the data folder is
// ~/.local/share/kelvane-config-tool ($XDG_DATA_HOME) and there is no earlier one; on Windows
// it is %LOCALAPPDATA%\Kelvane, and %LOCALAPPDATA%\kelvane-config-tool the earlier one.
// Tests give folders of their own in place of these.
struct DataFolders {
    QString current;
    QStringList earlier;

    static DataFolders ofThisUser();
};

// DataFolders::ofThisUser().current.
QString userDataFolder();
