#pragma once

#include "audit/audit_failure.h"
#include "audit/audit_record.h"
#include "audit/audit_store.h"
#include "audit/chain_verifier.h"
#include "audit/station_key.h"
#include "audit/store_location.h"

#include <chrono>
#include <memory>
#include <vector>

class Clock;

// A record begun and not yet ended, as the front end holds it between the first command that
// changes a logger and the last.
struct BegunRecord {
    AuditRecord record;
    QByteArray begunHash;
};

// The audit trail of one station in one store: what the front ends call around every command
// that changes a logger. Open it on the thread that records (a Qt SQL connection belongs to
// its thread); nothing of it throws, every failure is an AuditFailure naming the store.
//
//     auto trail = AuditTrail::open(location, thisStation(toolVersion()), clock);
//     if (!trail) { refuse, showing trail.failure().message(); nothing is sent }
//     auto begun = (*trail)->begin(entry);       // after reading, before the first change
//     if (!begun) { refuse the same way }
//     ... send the commands ...
//     auto ended = (*trail)->end(*begun, end);   // after the last command, whatever the ending
class AuditTrail {
  public:
    struct Options {
        QString keyFolder = StationKey::defaultFolder();
        // How long to wait for another process's lock before the store counts as locked.
        std::chrono::milliseconds wait{5000};
        // How long an ending whose connection to the server was lost is tried again, the
        // connection opened anew each time, on the trail's clock: time enough for a server to
        // restart, and no more.
        std::chrono::milliseconds reconnectFor{15000};
    };

    static AuditOutcome<std::unique_ptr<AuditTrail>> open(const StoreLocation& location,
                                                          StationIdentity station, Clock& clock,
                                                          const Options& options);
    static AuditOutcome<std::unique_ptr<AuditTrail>> open(const StoreLocation& location,
                                                          StationIdentity station, Clock& clock) {
        return open(location, std::move(station), clock, Options{});
    }

    const StoreLocation& location() const { return store_->location(); }
    const StationIdentity& station() const { return station_; }
    const StationKey& key() const { return key_; }

    // Commits the begun part of a record before it returns.
    AuditOutcome<BegunRecord> begin(const AuditEntry& entry);
    // Adds the ending to a begun record; the one change ever made to a record. When the
    // connection to the server is lost, it is opened again and the same signed ending tried
    // again, every half second of the clock, until Options::reconnectFor has passed since the
    // first try; the failure of the last try when none took.
    AuditStatus end(const BegunRecord& begun, const AuditEnd& end);
    // Ends as "unknown" the records of this station that were begun by a process that no
    // longer runs and never ended; how many it ended. For the start of either front end.
    AuditOutcome<int> endAbandoned();

    // The records, oldest first, with their endings.
    AuditOutcome<std::vector<AuditRecord>> records(const AuditFilter& filter = {});
    // Checks every chain of the store.
    AuditOutcome<VerifyReport> verify();

  private:
    AuditTrail(std::unique_ptr<AuditStore> store, StationKey key, StationIdentity station,
               Clock& clock, std::chrono::milliseconds reconnectFor);
    AuditClosing closingNow(const AuditEnd& end) const;
    AuditStatus close(qint64 sequence, const QByteArray& begunHash, const AuditClosing& closing);

    std::unique_ptr<AuditStore> store_;
    StationKey key_;
    StationIdentity station_;
    Clock& clock_;
    std::chrono::milliseconds reconnectFor_;
};
