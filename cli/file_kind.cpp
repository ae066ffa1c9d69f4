#include "cli/file_kind.h"

// Fills all three places in one arg call, so a path that holds "%1" stays as it is.
Failure notARegularFile(const QString& what, const QString& path, const QString& kind) {
    return Failure{QStringLiteral("%1 %2 is %3, not a regular file").arg(what, path, kind)};
}
