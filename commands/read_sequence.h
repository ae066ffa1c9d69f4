#pragma once

#include "commands/command_env.h"
#include "commands/command_outcome.h"
#include "config/settings_record.h"
#include "protocol/link_kind.h"

#include <QString>
#include <optional>

// What a read tells its front end while it runs: three values go straight to the screen as
// soon as their replies come, and the zone of the logger's clock is looked up by the front
// end (the window shows its own box for a zone it does not know).
class ReadListener {
  public:
    virtual ~ReadListener() = default;
    virtual void deviceIdRead(const QString& deviceId) = 0;
    virtual void deviceTimeRead(const QString& deviceTimeText) = 0;
    virtual void startTimeRead(const QString& startTimeText) = 0;
    // The position of `zoneCode` in the zone table, or no value for a code it does not hold.
    virtual std::optional<int> zoneIndexFor(const QString& zoneCode) = 0;
};

// What a read fills: the settings record field by field and the model prefix.
struct ReadTarget {
    SETTINGDATA& record;
    QString& deviceMode;
    ReadListener& listener;
};

// Read Device: finds the logger, runs the read sequence of its link, shows "Read device OK."
// (the link still open) or the failure box, and closes the link on every way out. The form
// reload after a complete read is the front end's.
CommandOutcome readDevice(CommandEnv env, ReadTarget target);

// The read sequence over the link that is already open (the channel's input handler
// registered), ending as readDevice does.
CommandOutcome runReadSequence(CommandEnv env, LinkKind link, ReadTarget target);

// Finds the logger and asks only for its device ID ("GETSN:", over serial after the opening
// "G_CUS_DATA_BEG:"), with the waits and attempts of the read; shows no box and closes the
// link on every way out. `deviceId` holds the ID when the outcome is Done.
CommandOutcome readDeviceIdentity(CommandEnv env, QString& deviceId);
