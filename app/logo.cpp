/*
 * Decodes embedded base64 into a PNG pixmap, null when loading fails.
 */
#include "app/logo.h"

#include "ui_text/flag.h"

#include <QByteArray>

QPixmap logoPixmap() {
    QPixmap pixmap;
    pixmap.loadFromData(QByteArray::fromBase64(QByteArray(imgFlag)), "PNG");
    return pixmap;
}
