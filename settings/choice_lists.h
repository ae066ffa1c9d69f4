#pragma once

#include <QStringList>

// The lists whose positions the settings record stores. Built from the string table.
QStringList languageShowValue();
QStringList timeFormatShowValue();
QStringList violationType();
QStringList HoursSelect(); // "00" to "99"
QStringList M_SSelect();   // "00" to "59"
