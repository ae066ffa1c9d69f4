#pragma once

#include "commands/command_env.h"
#include "commands/command_outcome.h"
#include "link/link_kind.h"
#include "settings/settings_record.h"

#include <QString>

// What a read fills: the settings record field by field and the model prefix. The Device ID,
// Device Time and Start Time fields, and a zone the table does not know, go to the front end
// as ReadEvents (CommandEnv::readProgress) as soon as their replies come.
struct ReadTarget {
    SETTINGDATA& record;
    QString& deviceMode;
};

// Read Device: finds the logger, runs the read sequence of its link, tells its ending while
// the link is still open, and closes the link on every way out. The form reload after a
// complete read is the front end's.
CommandOutcome readDevice(CommandEnv env, ReadTarget target);

// The read sequence over the link that is already open (the channel's input handler
// registered), ending as readDevice does.
CommandOutcome runReadSequence(CommandEnv env, LinkKind link, ReadTarget target);

// Finds the logger and asks only for its device ID ("GETSN:", over serial after the opening
// "G_CUS_DATA_BEG:"), with the waits and attempts of the read, and closes the link on every
// way out. `deviceId` holds the ID when the outcome is Done.
CommandOutcome readDeviceIdentity(CommandEnv env, QString& deviceId);
