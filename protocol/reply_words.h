#pragma once

#include <QStringView>
#include <vector>

// The words of a reply: each longest run of letters and digits is one word; every other
// character ("+", ":", ";", "?", "_", white space) only separates words. So "AT+SETTIME:OK;"
// holds AT, SETTIME and OK, and "OK?NG" holds OK and NG.
struct ReplyWord {
    qsizetype position;
    QStringView text;
};

std::vector<ReplyWord> replyWords(QStringView reply);

// The word that starts at `position`, or an empty text when a separator or the end of the
// reply stands there, or when `position` lies inside a word.
QStringView wordStartingAt(QStringView reply, qsizetype position);
