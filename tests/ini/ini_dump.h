#pragma once

#include "templates/ini_document.h"

#include <QString>
#include <QStringList>

// A compact picture of a document for comparisons: "[name]" per section, "key=value" per
// key, separated by "|", with line breaks in values shown as "\n".
inline QString dumpIni(const IniDocument& document) {
    QStringList parts;
    for (const IniSection& section : document.sections()) {
        parts << u'[' + section.name + u']';
        for (const IniEntry& entry : section.entries) {
            QString value = entry.value;
            value.replace(u'\n', QStringLiteral("\\n"));
            parts << entry.key + u'=' + value;
        }
    }
    return parts.join(u'|');
}
