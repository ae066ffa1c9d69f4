#pragma once

#include "audit/audit_record.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// The words a record stores for its action, ending and logger ("write", "no-reply"), as the
// window shows them in its language; a word this version does not know is shown as it is stored.
// The command line and the CSV keep the stored words.
class AuditRecordWords {
    Q_DECLARE_TR_FUNCTIONS(AuditRecordWords)

  public:
    static QString action(const QString& stored);
    // The ending; a write done whose read-back did not compare every setting as sent says so.
    static QString ending(const AuditRecord& record);
    // The logger: its device ID, or "/dev/hidraw3 (device ID not read)" when the ID was never
    // read.
    static QString logger(const AuditEntry& entry);
    // Every action and every ending as the window shows them, for the widths of their columns.
    static QStringList actions();
    static QStringList endings();
};
