#pragma once

#include "cli/provisioning/run_log.h"

#include <QString>
#include <QStringList>

// A row of the log's width with `cells` in the first columns and "x" in the rest.
inline QStringList rowStartingWith(const QStringList& cells) {
    QStringList row = cells;
    while (row.size() < RunLog::header().size()) {
        row << QStringLiteral("x");
    }
    return row;
}
