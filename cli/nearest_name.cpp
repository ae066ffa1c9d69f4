/*
 * Finds the known name closest to a mistyped word. nearestName measures every candidate with
 * editDistance, which fills a table whose cell (i, j) is the cost of turning the first i
 * characters of `a` into the first j of `b`.
 */
#include "cli/nearest_name.h"

#include <algorithm>
#include <vector>

int editDistance(const QString& a, const QString& b) {
    const qsizetype rows = a.size() + 1;
    const qsizetype columns = b.size() + 1;
    std::vector<int> d(static_cast<size_t>(rows * columns));
    const auto at = [&](qsizetype i, qsizetype j) -> int& {
        return d[static_cast<size_t>(i * columns + j)];
    };
    for (qsizetype i = 0; i < rows; ++i) {
        at(i, 0) = static_cast<int>(i);
    }
    for (qsizetype j = 0; j < columns; ++j) {
        at(0, j) = static_cast<int>(j);
    }
    for (qsizetype i = 1; i < rows; ++i) {
        for (qsizetype j = 1; j < columns; ++j) {
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + cost});
            // A swap counts once: for "ab" and "ba" replacing gives 2, but at(0, 0) + 1 gives 1.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
            }
        }
    }
    return at(rows - 1, columns - 1);
}

std::optional<QString> nearestName(const QString& typed, const QStringList& names) {
    const int allowed = typed.size() <= 3 ? 1 : 2;
    std::optional<QString> nearest;
    // Starting one above the limit lets the strict comparison below reject distant names too.
    int nearestDistance = allowed + 1;
    for (const QString& name : names) {
        const int distance = editDistance(typed.toLower(), name.toLower());
        if (distance < nearestDistance) {
            nearest = name;
            nearestDistance = distance;
        }
    }
    return nearest;
}
