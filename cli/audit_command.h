#pragma once

#include "cli/command_table.h"

#include <QStringList>

// "kelvane-cli audit ACTION": reads the audit trail. Its row in the table of commands.
CliCommand auditCommand();

// The actions of audit, in the order its help gives them: list, show, export, verify.
QStringList auditActions();
