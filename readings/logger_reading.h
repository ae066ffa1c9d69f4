#pragma once

#include "link/link_kind.h"
#include "settings/settings_record.h"

#include <QDateTime>
#include <QString>

// What a read found on one logger, as the front ends show it.
struct LoggerReading {
    QString deviceId;
    QString deviceTime;          // the logger's clock as read, "05-03-2024 14:07:08"
    QDateTime deviceTimeAskedAt; // the computer's UTC time when the logger's clock was asked for
    QDateTime deviceTimeReadAt;  // the computer's UTC time when the logger's clock reply came
    QString deviceMode;          // the model prefix
    LinkKind link = LinkKind::Hid;
    QString path;
    SETTINGDATA record;
};
