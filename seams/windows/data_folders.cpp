#include "seams/data_folders.h"

#include <QStandardPaths>

// GenericDataLocation is %LOCALAPPDATA% on Windows. Earlier versions kept the station key (and
// the keys and files of any setup copied from Linux) in a folder of the Linux name.
DataFolders DataFolders::ofThisUser() {
    const QString local = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return {local + QStringLiteral("/Kelvane"), {local + QStringLiteral("/kelvane-config-tool")}};
}
