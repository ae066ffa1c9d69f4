#pragma once

#include "audit/audit_settings.h"
#include "audit/store_location.h"
#include "files/outcome.h"

#include <QString>
#include <optional>

// The machine's audit policy: the site's rules, which the operator cannot change. A file of the
// settings file's form (audit/audit_settings.h) that only an administrator may write:
// /etc/kelvane-config-tool/policy.ini on Linux, %ProgramData%\Kelvane\policy.ini on Windows.
// Where it names the store (`database`), every change to a logger is recorded there, whatever
// --audit-db, KELVANE_AUDIT_DB or the settings file name (they may name another store only for
// reading); its `requireReason=true` and `clockRule=refuse` hold whatever the settings file
// says. A user's settings may make the rules stricter, never looser.
struct AuditPolicy {
    QString file;        // where it is read; empty: this run has no policy
    AuditSettings rules; // as the file has them; the defaults when it is absent
};

// The policy file of this machine. Its path is fixed in the program: nothing the user sets (the
// environment, XDG_CONFIG_HOME, an option) moves it, so nobody can point the tool at a policy
// of their own. Tests hand another path to the front ends' seams instead.
QString machinePolicyFile();

// The policy that `file` holds: none when `file` is empty or absent; refused, as the settings
// file is, when it is no regular file or its clockRule cannot be read.
Outcome<AuditPolicy> readAuditPolicy(const QString& file);

// The rules of both files together: a reason is needed where either asks for one, and a
// clock rule of `refuse` in either holds.
bool reasonRequired(const AuditPolicy& policy, const AuditSettings& settings);
ClockRule clockRule(const AuditPolicy& policy, const AuditSettings& settings);

// Whether `store` keeps nothing once its connection closes: SQLite's in-memory database in any
// of its spellings (":memory:", "file::memory:", a URI with mode=memory) or its empty name (a
// temporary file). A change recorded there is recorded nowhere.
bool keepsNothing(const StoreLocation& store);

// Whether `a` and `b` are one store: the same SQLite file, or the same PostgreSQL database on
// the same server, whichever role and password reach it.
bool sameStore(const StoreLocation& a, const StoreLocation& b);

// The store a change to a logger is recorded in: the policy's where it names one, else `named`
// (the store --audit-db, KELVANE_AUDIT_DB or the settings file named, which `namedBy` says in
// words), else the default. Refused, with the cause and the fix, where `named` is another
// store than the policy's, where the policy's store cannot be read, and where the store keeps
// nothing.
Outcome<StoreLocation> storeForChanges(const AuditPolicy& policy,
                                       const std::optional<StoreLocation>& named,
                                       const QString& namedBy);

// The store read where nothing else names one: the policy's, else the default; nothing when
// the policy's cannot be read.
std::optional<StoreLocation> storeForReading(const AuditPolicy& policy);
