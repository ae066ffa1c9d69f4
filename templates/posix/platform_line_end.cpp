/*
 * The line end on POSIX systems is a bare line feed.
 */
#include "templates/ini_writer.h"

QString platformLineEnd() {
    return QStringLiteral("\n");
}
