#pragma once

#include <QString>
#include <QStringList>

// The 33 UTC offsets of the Time Zone list, in list order; index 14 is "+0:00".
const QStringList& tzShowValue();

// The logger's code for a zone: the list text with every ":" and "+" removed
// ("+8:00" -> "800", "-4:30" -> "-430", "+0:00" -> "000").
QString zoneCode(const QString& listText);
