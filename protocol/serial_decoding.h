#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// A serial reply line as a step uses it: UTF-8, each byte sequence that is not valid UTF-8
// becoming U+FFFD. Nothing is removed: a line end the logger sent stays in the text, and so
// does a leading byte-order mark.
QString decodeReplyLine(const QByteArray& line);

// The strict decoding used for the reply to "GETMODE:" in a serial write: no value when the
// line is not valid UTF-8. An empty line decodes to the empty text.
std::optional<QString> decodeReplyLineStrict(const QByteArray& line);

// A raw line as the trace shows it without decoding: printable ASCII as it is, a backslash
// doubled, carriage return, line feed and tab as \r, \n and \t, every other byte as \xNN.
QString rawLineForTrace(const QByteArray& line);
