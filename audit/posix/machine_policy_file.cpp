#include "audit/audit_policy.h"

// Root's to write, every user's to read; outside XDG_CONFIG_HOME and every other place a user
// can move.
QString machinePolicyFile() {
    return QStringLiteral("/etc/kelvane-config-tool/policy.ini");
}
