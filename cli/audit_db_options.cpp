/*
 * Checks what the command line says of the audit store and returns the message for the first
 * misuse, or an empty string. The check for a password in the URL comes before the check on
 * standard input.
 */
#include "cli/audit_db_options.h"

#include <QUrl>
#include <QUrlQuery>

bool storeUrlHoldsPassword(const QString& text) {
    // Other text, such as the path of an SQLite file, is not parsed as a URL at all.
    if (!text.startsWith(QLatin1String("postgresql://")) &&
        !text.startsWith(QLatin1String("postgres://"))) {
        return false;
    }
    // Read tolerantly: a URL that the store's own reading refuses may still show a password.
    const QUrl url(text, QUrl::TolerantMode);
    // In the user part an empty password does not count, but the parameter counts by its name
    // alone: "?password=" is enough.
    return !url.password().isEmpty() || QUrlQuery(url).hasQueryItem(QStringLiteral("password"));
}

QString auditDbMisuse(const AuditDbOptions& options) {
    if (storeUrlHoldsPassword(options.store)) {
        return QStringLiteral(
            "--audit-db holds a password, which every user of this computer can read in the "
            "process list; nothing was done. Leave it out of the URL "
            "(postgresql://USER@HOST/DATABASE) and keep it in ~/.pgpass (mode 0600) or in the "
            "file that PGPASSFILE names, or give it with --audit-db-password-file FILE");
    }
    if (options.passwordFile == QLatin1String("-") && options.pdfPasswordFromStandardInput) {
        return QStringLiteral("--audit-db-password-file - and --pdf-password-file - both read "
                              "standard input; give one of the passwords in a file");
    }
    return {};
}
