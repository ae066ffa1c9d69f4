#pragma once

#include <QJsonDocument>
#include <QString>

// A JSON document as text in which no control character stands raw: Qt's writer escapes the C0
// controls ("\n", "\u001b") but leaves DEL and the C1 controls (U+0080 to U+009F) as they are,
// and a terminal may act on those; here they are escaped as "\u007f" ... "\u009f" too. The
// text reads back as the same document.
QString printableJson(const QJsonDocument& document, QJsonDocument::JsonFormat format);
