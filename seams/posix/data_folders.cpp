/*
 * Places the data folder under Qt's generic data location, with no earlier folders.
 */
#include "seams/data_folders.h"

#include <QStandardPaths>

DataFolders DataFolders::ofThisUser() {
    return {QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                QStringLiteral("/kelvane-config-tool"),
            {}};
}
