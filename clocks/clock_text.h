#pragma once

#include <QDateTime>
#include <QString>

// The computer's local time as shown in the Local Computer Time field: "05-03-2024 14:07:09".
QString computerClockText(const QDateTime& local);
