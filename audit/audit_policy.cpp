/*
 * Joins the machine's policy with the user's settings and decides which store a change to a logger
 * goes to. The policy is read first and then handed to the other functions, which hold no state of
 * their own. Stores are compared by what they reach, not by how they are spelled, and one that
 * would lose its records is refused for changes.
 */
#include "audit/audit_policy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

Outcome<AuditPolicy> readAuditPolicy(const QString& file) {
    if (file.isEmpty()) {
        return AuditPolicy{};
    }
    Outcome<AuditSettings> rules =
        readAuditFile(QCoreApplication::translate("AuditTrail", "the policy file"), file);
    if (!rules) {
        return rules.failure();
    }
    // The path is kept beside the rules so that later refusals can name the file the administrator
    // has to correct.
    return AuditPolicy{file, std::move(*rules)};
}

bool reasonRequired(const AuditPolicy& policy, const AuditSettings& settings) {
    return policy.rules.requireReason || settings.requireReason;
}

// Refuse is the stricter rule, so one file asking for it is enough; Warn needs both to agree.
ClockRule clockRule(const AuditPolicy& policy, const AuditSettings& settings) {
    return policy.rules.clockRule == ClockRule::Refuse || settings.clockRule == ClockRule::Refuse
               ? ClockRule::Refuse
               : ClockRule::Warn;
}

bool keepsNothing(const StoreLocation& store) {
    // The spellings below are SQLite's own; a PostgreSQL store is never judged by them.
    if (store.kind != StoreLocation::Kind::SQLite) {
        return false;
    }
    // The setting must be a whole URI parameter: "file:x?cache=shared&mode=memory" matches,
    // "file:x?mode=memoryfile" does not.
    static const QRegularExpression memoryMode(QStringLiteral("[?&]mode=memory(&|#|$)"),
                                               QRegularExpression::CaseInsensitiveOption);
    const QString path = store.path.trimmed();
    return path.isEmpty() || path.compare(QLatin1String(":memory:"), Qt::CaseInsensitive) == 0 ||
           path.startsWith(QLatin1String("file::memory:"), Qt::CaseInsensitive) ||
           memoryMode.match(path).hasMatch();
}

namespace {

QString sqliteFileName(const QString& path) {
    const QFileInfo info(path);
    // Resolves symbolic links, so that a link and its target count as one store. It is empty for a
    // file that does not exist yet, and then the cleaned absolute path is compared instead.
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

int portOf(const StoreLocation& store) {
    // A negative port means none was named; 5432 is PostgreSQL's usual one, so a store without a
    // port equals the same store with ":5432".
    return store.port < 0 ? 5432 : store.port;
}

QString hostOf(const StoreLocation& store) {
    // Host names ignore case, so they are compared in lower case; no host stands for this
    // computer.
    return store.host.isEmpty() ? QStringLiteral("localhost") : store.host.toLower();
}

QString policyStoreUnreadable(const AuditPolicy& policy) {
    return QCoreApplication::translate("AuditTrail",
                                       "the policy file %1 names no audit store that can be "
                                       "read; its administrator must give the path of an SQLite "
                                       "file or postgresql://USER@HOST[:PORT]/DATABASE")
        .arg(policy.file);
}

Failure keepsNothingFailure(const StoreLocation& store) {
    return Failure{QCoreApplication::translate(
                       "AuditTrail",
                       "the audit store \"%1\" keeps nothing once the program ends, so a "
                       "change recorded there would be recorded nowhere; name an SQLite file "
                       "or a PostgreSQL database")
                       .arg(store.displayName())};
}

} // namespace

bool sameStore(const StoreLocation& a, const StoreLocation& b) {
    if (a.kind != b.kind) {
        return false;
    }
    if (a.kind == StoreLocation::Kind::SQLite) {
        return sqliteFileName(a.path) == sqliteFileName(b.path);
    }
    return hostOf(a) == hostOf(b) && portOf(a) == portOf(b) && a.database == b.database;
}

Outcome<StoreLocation> storeForChanges(const AuditPolicy& policy,
                                       const std::optional<StoreLocation>& named,
                                       const QString& namedBy) {
    // Checked before the policy is looked at, so that the refusal speaks of the store the user
    // named and why it cannot serve, even where the policy names another.
    if (named && keepsNothing(*named)) {
        return keepsNothingFailure(*named);
    }
    StoreLocation store = named.value_or(StoreLocation::defaultLocation());
    if (!policy.rules.database.isEmpty()) {
        const std::optional<StoreLocation> required = StoreLocation::parse(policy.rules.database);
        if (!required) {
            return Failure{policyStoreUnreadable(policy)};
        }
        // A differing store is refused rather than quietly replaced, so the user is not left
        // believing the record went where they asked.
        if (named && !sameStore(*named, *required)) {
            return Failure{
                QCoreApplication::translate(
                    "AuditTrail",
                    "the policy file %1 has every change to a logger recorded in %2, and %3 "
                    "names another store, %4; leave it out to record the change there (another "
                    "store may still be read)")
                    .arg(policy.file, required->displayName(), namedBy, named->displayName())};
        }
        store = *required;
        // The role and password the user gave reach the policy's database as well.
        if (named) {
            store.user = named->user.isEmpty() ? store.user : named->user;
            store.password = named->password.isEmpty() ? store.password : named->password;
        }
    }
    // Needed a second time, because the store may now be the policy's own, which the first check
    // did not see.
    if (keepsNothing(store)) {
        return keepsNothingFailure(store);
    }
    return store;
}

std::optional<StoreLocation> storeForReading(const AuditPolicy& policy) {
    if (policy.rules.database.isEmpty()) {
        return StoreLocation::defaultLocation();
    }
    // A name that cannot be parsed gives no value instead of the default store, so the caller can
    // tell this apart from a policy that names none.
    return StoreLocation::parse(policy.rules.database);
}
