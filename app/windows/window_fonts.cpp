#include "app/window_fonts.h"

#include <QApplication>
#include <QFont>

void useSystemInterfaceFonts() {
    QFont font = QApplication::font();
    // Tahoma where neither is installed (older systems, wine).
    font.setFamilies(
        {QStringLiteral("Segoe UI"), QStringLiteral("Microsoft YaHei"), QStringLiteral("Tahoma")});
    QApplication::setFont(font);
}
