#pragma once

#include "settings/settings_record.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// The template a write or a station sent, as its audit record names it: `name` (the file's
// name), `path` (absolute), `sha256` (of the file's bytes, lower-case hexadecimal), and the
// template's texts and rules as loaded into `values`: `pdf` (the PDF report's texts and lists,
// by template key) and `alarmRules` (each alarm rule's flag, temperature, violation type and
// time parts, by their field names), each value as its text.
QJsonObject templateRecord(const QString& path, const QByteArray& bytes, const SETTINGDATA& values);
