#include "audit/store_location.h"

#include <QStandardPaths>

// GenericDataLocation is %LOCALAPPDATA% on Windows.
QString defaultStoreFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Kelvane");
}
