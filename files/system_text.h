#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Text files in the system's own encoding: UTF-8 on Linux, the ANSI code page on Windows
// (936 on a Chinese system, 1251 on a Russian one). Nothing is ever replaced silently: text
// with a character the encoding cannot hold, and bytes that are not valid in it, give no value.
std::optional<QByteArray> encodeSystemText(const QString& text);
std::optional<QString> decodeSystemText(const QByteArray& bytes);
