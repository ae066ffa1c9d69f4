#pragma once

#include <QString>

// What the command line says of the audit store besides the command.
struct AuditDbOptions {
    QString store;        // --audit-db, empty when not given
    QString passwordFile; // --audit-db-password-file, empty when not given
    // --pdf-password-file - is given too: standard input is taken for the PDF password.
    bool pdfPasswordFromStandardInput = false;
};

// The usage error in the audit store's options, or nothing. A URL with a password (in its
// user part or as its "password" parameter) is refused: every user of the computer reads a
// process's command line (ps -o args=), so the password would be theirs too. The message names
// where the password goes instead (~/.pgpass, PGPASSFILE, --audit-db-password-file), never the
// password. Standard input gives one of the two passwords, not both.
QString auditDbMisuse(const AuditDbOptions& options);

// Whether a store's URL holds a password: a postgresql:// (or postgres://) URL with a password
// after its user name or a "password" parameter.
bool storeUrlHoldsPassword(const QString& text);
