#pragma once

#include "files/outcome.h"

#include <QString>
#include <QStringList>
#include <optional>

// The audit trail's part of the settings file that both front ends read: an INI file,
// ~/.config/kelvane-config-tool/settings.ini on Linux and %LOCALAPPDATA%\Kelvane\settings.ini on
// Windows. The machine's policy file (audit/audit_policy.h) has the same form.
//
//     [audit]
//     database=postgresql://station@db.example/audit
//     requireReason=true
//     clockRule=refuse
//
// A value that holds a comma is written in double quotes, as INI files of Qt read it. Sections
// and keys are spelt as here, on every system: `[Audit]` is another section, which sets nothing.

// What is done with a logger whose clock is off: say so, or refuse the change.
enum class ClockRule { Warn, Refuse };

struct AuditSettings {
    QString database;           // the store, as StoreLocation::parse reads it; empty: not set
    bool requireReason = false; // the commands that change a logger need a reason
    std::optional<ClockRule> clockRule{}; // not set: the file leaves it to the others
    // A line per section or key that the file holds and nothing reads, naming the file and the
    // key: a misspelt one (`[Audit]`, `requireReasons`) would otherwise be passed over in
    // silence.
    QStringList warnings{};
};

// Where the settings file is kept for this user.
QString defaultSettingsFile();

// The settings that `file` holds; those it lacks, and all of them when there is no such file,
// as AuditSettings has them. A `file` that is no regular file (a named pipe, a folder, a
// device) is refused at once, before it is opened, with its name: reading a named pipe would
// wait for ever, and a folder would pass for a file that sets nothing. So is a clockRule other
// than `warn` or `refuse`.
Outcome<AuditSettings> readAuditSettings(const QString& file);

// The same for a file that `what` names in messages ("the policy file").
Outcome<AuditSettings> readAuditFile(const QString& what, const QString& file);

// The word of a clock rule as the files spell it.
QString clockRuleWord(ClockRule rule);
