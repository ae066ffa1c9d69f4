/*
 * Runs the life of an audit record for one station: begin stamps and appends it, end signs and
 * stores its closing, and endAbandoned closes what dead processes left open. The store, the key
 * and the station's identity are shared by all of them, while time comes from the caller's clock,
 * which must outlive the trail. Both ways of ending go through the same private close, and reading
 * and verifying are passed on to functions that work on the store.
 */
#include "audit/audit_trail.h"

#include "audit/station_identity.h"
#include "audit/store_reading.h"
#include "seams/clock.h"

#include <QCoreApplication>

namespace {

QString utcText(const QDateTime& utc) {
    return utc.toUTC().toString(Qt::ISODateWithMs);
}

QString offsetText(const QDateTime& local) {
    // The sign is taken from the seconds because the hours alone would lose it for offsets under
    // an hour. An offset of -12600 seconds is 210 minutes and gives "-03:30".
    const int seconds = local.offsetFromUtc();
    const int minutes = std::abs(seconds) / 60;
    return QStringLiteral("%1%2:%3")
        .arg(QLatin1Char(seconds < 0 ? '-' : '+'))
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// Between the tries of an ending whose connection was lost.
constexpr std::chrono::milliseconds reconnectPause{500};

} // namespace

AuditTrail::AuditTrail(std::unique_ptr<AuditStore> store, StationKey key, StationIdentity station,
                       Clock& clock, std::chrono::milliseconds reconnectFor)
    : store_(std::move(store)), key_(std::move(key)), station_(std::move(station)), clock_(clock),
      reconnectFor_(reconnectFor) {}

AuditOutcome<std::unique_ptr<AuditTrail>> AuditTrail::open(const StoreLocation& location,
                                                           StationIdentity station, Clock& clock,
                                                           const Options& options) {
    auto key = StationKey::loadOrCreate(options.keyFolder);
    if (!key) {
        // The key is loaded without knowing the store, so the store's name is put into the failure
        // here.
        AuditFailure failure = key.failure();
        failure.database = location.displayName();
        return failure;
    }
    auto store = AuditStore::open(location, options.wait);
    if (!store) {
        return store.failure();
    }
    return std::unique_ptr<AuditTrail>(new AuditTrail(
        std::move(*store), std::move(*key), std::move(station), clock, options.reconnectFor));
}

AuditOutcome<BegunRecord> AuditTrail::begin(const AuditEntry& entry) {
    BegunRecord begun;
    AuditRecord& record = begun.record;
    record.station = station_.station();
    record.utcTime = utcText(clock_.nowUtc());
    record.utcOffset = offsetText(clock_.nowLocal());
    record.by = station_;
    record.entry = entry;
    // The store fills in the fingerprint, chain index, previous hash and sequence through the
    // reference, so the record handed back is complete.
    auto appended = store_->append(record, key_);
    if (!appended) {
        return appended.failure();
    }
    begun.begunHash = appended->begunHash;
    return begun;
}

AuditClosing AuditTrail::closingNow(const AuditEnd& end) const {
    return AuditClosing{end, utcText(clock_.nowUtc()), offsetText(clock_.nowLocal()),
                        station_.process};
}

AuditStatus AuditTrail::close(qint64 sequence, const QByteArray& begunHash,
                              const AuditClosing& closing) {
    // A record holding nothing but the closing is enough here, as the begun hash passed in ties
    // the bytes to their record.
    AuditRecord closed;
    closed.closing = closing;
    const QByteArray bytes = closed.closingBytes(begunHash);
    return store_->close(sequence, closing.end.ending, bytes, key_.sign(bytes));
}

AuditStatus AuditTrail::end(const BegunRecord& begun, const AuditEnd& end) {
    // The ending keeps the time the command ended, however late the server takes it.
    const AuditClosing closing = closingNow(end);
    // Bounded by the clock and by the pauses slept alike, so a clock set back ends it too.
    const QDateTime giveUp = clock_.nowUtc().addMSecs(reconnectFor_.count());
    // With the default 15000 ms and pauses of 500 ms there are at most 31 tries with 30 pauses
    // between them. A repeat is harmless because the closing is fixed before the loop: the store
    // accepts identical bytes that an earlier try already committed.
    for (std::chrono::milliseconds slept{0};; slept += reconnectPause) {
        AuditStatus closed = close(begun.record.sequence, begun.begunHash, closing);
        if (closed || closed.failure().kind != AuditFailure::Kind::ConnectionLost ||
            clock_.nowUtc() >= giveUp || slept >= reconnectFor_) {
            return closed;
        }
        clock_.sleep(reconnectPause);
    }
}

AuditOutcome<int> AuditTrail::endAbandoned() {
    auto open = store_->unclosed(station_.station(), key_.fingerprint());
    if (!open) {
        return open.failure();
    }
    int ended = 0;
    for (const StoredRecord& row : *open) {
        const auto record = AuditRecord::fromBegunBytes(row.begun);
        // Left alone are rows that cannot be read, records this very process began, and those
        // whose process still runs and may yet end them. The process check makes sense only on the
        // same computer, which holds because unclosed was asked for this station alone.
        if (!record || record->by.process == station_.process || isRunning(record->by.process)) {
            continue;
        }
        AuditEnd unknown;
        unknown.ending = AuditEnding::Unknown;
        // Kept in the signed record, so in the one language of the records.
        unknown.cause = QStringLiteral("process %1 stopped before it ended the record")
                            .arg(record->by.process.id);
        // The begun hash is taken again from the stored bytes, since the process that held it is
        // gone. A failure stops the loop, but records ended so far stay ended and the next call
        // finds only the rest.
        if (auto closed = close(row.sequence, StationKey::sha256(row.begun), closingNow(unknown));
            !closed) {
            return closed.failure();
        }
        ++ended;
    }
    return ended;
}

AuditOutcome<std::vector<AuditRecord>> AuditTrail::records(const AuditFilter& filter) {
    return readRecords(*store_, filter);
}

AuditOutcome<VerifyReport> AuditTrail::verify() {
    return verifyStore(*store_);
}
