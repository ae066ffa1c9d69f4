#pragma once

#include "commands/command_env.h"
#include "commands/command_outcome.h"
#include "link/link_kind.h"
#include "settings/settings_record.h"

#include <QString>

// What a write sends: the settings record as the input checks left it, and the model prefix
// of the last read (the humidity limits go out only to the humidity model).
struct WriteSource {
    const SETTINGDATA& record;
    const QString& deviceMode;
};

// Save to Device without its input checks: finds the logger, runs the write sequence of its
// link and tells its ending (over HID once a complete write has closed the link, otherwise
// while the link is still open), the link closed on every way out. Before its first command
// it checks that it can finish: a zone for the clock (asking CommandEnv::retryClockString
// while there is none) and every argument; nothing is sent otherwise (Declined,
// InvalidInput). The form reload after a complete write is the front end's.
CommandOutcome writeDevice(CommandEnv env, WriteSource source);

// The write sequence over the link that is already open (the channel's input handler
// registered), ending as writeDevice does.
CommandOutcome runWriteSequence(CommandEnv env, LinkKind link, WriteSource source);
