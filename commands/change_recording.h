#pragma once

#include "commands/command_env.h"
#include "commands/command_outcome.h"
#include "link/link_kind.h"

#include <QStringList>
#include <optional>

// What the write and maintenance sequences do with their front end's ChangeRecorder.

// Asked before the first command that changes the logger: no value when the change is recorded
// as begun (or nothing records it); else the NotRecorded ending, nothing having been sent.
std::optional<CommandOutcome> refuseUnrecordedChange(const CommandEnv& env, LinkKind link);

// After the last command: the outcome as it goes to the front end, naming the store and the
// cause when the record could not be ended.
CommandOutcome endRecordedChange(const CommandEnv& env, CommandOutcome outcome,
                                 const QStringList& sent);
