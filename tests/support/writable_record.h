#pragma once

#include "settings/settings_record.h"

// A settings record every logger takes as it stands (interval 10 min, delay 30 min, limits
// 25.0 and -5.0 degrees, humidity 80 and 20 %, password "pw"), the zone and the rest at
// their defaults.
inline SETTINGDATA writableRecord() {
    SETTINGDATA record;
    record.recordInterval = 10;
    record.startDelay = 30;
    record.h1temp = 250;
    record.l1temp = -50;
    record.h1humi = 80;
    record.l1humi = 20;
    record.pdfPassword = QStringLiteral("pw");
    return record;
}
