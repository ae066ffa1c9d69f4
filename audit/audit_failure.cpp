/*
 * Puts an audit failure into words twice over: a fixed, untranslated word for machines to read,
 * and a translated sentence for people. Both switch over the same kinds, so a new kind needs a
 * case in each.
 */
#include "audit/audit_failure.h"

#include <QCoreApplication>

QString auditFailureWord(AuditFailure::Kind kind) {
    switch (kind) {
    case AuditFailure::Kind::CannotOpen:
        return QStringLiteral("cannot-open");
    case AuditFailure::Kind::NotWritable:
        return QStringLiteral("not-writable");
    case AuditFailure::Kind::Full:
        return QStringLiteral("full");
    case AuditFailure::Kind::Locked:
        return QStringLiteral("locked");
    case AuditFailure::Kind::ConnectionLost:
        return QStringLiteral("connection-lost");
    case AuditFailure::Kind::NewerSchema:
        return QStringLiteral("newer-schema");
    case AuditFailure::Kind::KeyUnavailable:
        return QStringLiteral("key-unavailable");
    case AuditFailure::Kind::Failed:
        // Leaves the switch for the shared return below, which also answers a value outside the
        // enum.
        break;
    }
    return QStringLiteral("failed");
}

QString AuditFailure::message() const {
    QString what;
    switch (kind) {
    case Kind::CannotOpen:
        what = QCoreApplication::translate("AuditTrail", "cannot be opened");
        break;
    case Kind::NotWritable:
        what = QCoreApplication::translate("AuditTrail", "cannot be written");
        break;
    case Kind::Full:
        what = QCoreApplication::translate("AuditTrail", "is full");
        break;
    case Kind::Locked:
        what =
            QCoreApplication::translate("AuditTrail", "is locked by another program past the wait");
        break;
    case Kind::ConnectionLost:
        what = QCoreApplication::translate("AuditTrail", "lost its connection");
        break;
    case Kind::NewerSchema:
        what = QCoreApplication::translate("AuditTrail", "was made by a newer version of the tool");
        break;
    case Kind::KeyUnavailable:
        what = QCoreApplication::translate("AuditTrail",
                                           "cannot be signed: the station key is unavailable");
        break;
    case Kind::Failed:
        what = QCoreApplication::translate("AuditTrail", "refused the change");
        break;
    }
    // Both places are filled in one pass, so a "%2" within the database's name stays as it is.
    // With the database "a.db" and the kind Full, this gives "The audit trail a.db is full".
    QString line =
        QCoreApplication::translate("AuditTrail", "The audit trail %1 %2").arg(database, what);
    // The cause is joined on as it came, untranslated; without one the line ends with no stray
    // colon.
    if (!cause.isEmpty()) {
        line += QStringLiteral(": ") + cause;
    }
    return line;
}
