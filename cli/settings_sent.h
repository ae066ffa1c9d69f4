#pragma once

#include "commands/command_outcome.h"

#include <QString>
#include <optional>

// The setting a write command sets, in words ("recording interval", "clock"); no value for the
// commands of a write that set nothing ("GETMODE:", "DEVRESET:").
std::optional<QString> settingSetBy(Command command);

// How far a write that was stopped got, in words: "interrupted after 4 of 11 settings; sent:
// temperature unit, recording interval, start delay, clock" (or "...; no setting was sent").
QString interruptedWriteText(const CommandOutcome& outcome);
