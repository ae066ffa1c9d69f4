#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// How many single-character edits (insert, delete, replace, swap of two neighbours) turn `a`
// into `b`.
int editDistance(const QString& a, const QString& b);

// The name among `names` closest to what was typed, when it is close enough to be a slip of
// the fingers: one edit for a word of up to three letters, two for a longer one. Letter case
// is ignored; the first of equally close names wins.
std::optional<QString> nearestName(const QString& typed, const QStringList& names);
