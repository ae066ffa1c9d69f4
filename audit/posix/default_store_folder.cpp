/*
 * Names the store's folder under the user's data location, without creating it.
 */
#include "audit/store_location.h"

#include <QStandardPaths>

QString defaultStoreFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/kelvane-config-tool");
}
