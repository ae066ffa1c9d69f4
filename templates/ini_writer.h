#pragma once

#include "files/outcome.h"
#include "templates/ini_document.h"

#include <QString>

// The line end of text files on this platform: CR LF on Windows, LF elsewhere.
QString platformLineEnd();

// Checks a value against the percent rule before it is written: every percent sign must
// be part of "%%" or of a reference "%(name)s". Whether the named key exists is only known
// when the value is read back.
Status checkPercentRule(const QString& value);

// Writes each section as its header "[name]", one line "key = value" per key (the key in
// lower case, an empty value leaving the line ending in " = "), then an empty line. A value
// of several lines goes on as continuation lines indented by a tab. Fails, writing nothing,
// when a value breaks the percent rule or a name cannot be read back as written.
Outcome<QString> writeIni(const IniDocument& document, const QString& lineEnd = platformLineEnd());
