#include "app/window_fonts.h"

#include "app/interface_fonts.h"

#include <QApplication>
#include <QFontDatabase>

// Segoe UI, else Tahoma (older systems), with Microsoft YaHei or SimSun for Chinese characters;
// where none of them is there (a trimmed system, wine), the system's own font or another
// installed one that draws the window's scripts, never a family that is missing.
void useSystemInterfaceFonts() {
    QApplication::setFont(
        interfaceFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont),
                      {QStringLiteral("Segoe UI"), QStringLiteral("Tahoma")},
                      {QStringLiteral("Microsoft YaHei UI"), QStringLiteral("Microsoft YaHei"),
                       QStringLiteral("SimSun")}));
}
