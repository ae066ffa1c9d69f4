#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

// How a recorded command ended. `Unknown` is written by a later start of the tool for a record
// whose process went away before ending it; a record with no ending at all reads the same way.
enum class AuditEnding {
    Done,
    Refused,
    NoReply,
    LinkLost,
    Interrupted,
    Declined,
    InputRefused,
    Unknown
};

// The word stored and shown for an ending ("done", "no-reply", ...), and back.
QString auditEndingWord(AuditEnding ending);
std::optional<AuditEnding> auditEndingFromWord(const QString& word);

// How the read-back of a write that was done went, where it did not read back what was sent:
// skipped (`write --no-verify`), stopped (a second Ctrl-C), failed (no usable read-back), or
// differs (read back other than sent). Stored as these words in the ending.
namespace audit_read_back {
inline constexpr const char* skipped = "not-read-back";
inline constexpr const char* stopped = "stopped";
inline constexpr const char* failed = "failed";
inline constexpr const char* differs = "differs";
} // namespace audit_read_back

// A process on a computer, told apart from any later process that reuses its id: the id, the
// identity of the computer's current boot and the moment the process started in that boot.
struct ProcessIdentity {
    qint64 id = 0;
    QString boot;
    QString started;

    bool operator==(const ProcessIdentity&) const = default;
};

// Who runs the tool, where: the operating system's account and its display name, the computer,
// the tool's version and this process. A station is one account on one computer.
struct StationIdentity {
    QString account;
    QString displayName;
    QString computer;
    QString toolVersion;
    ProcessIdentity process;

    // "account@computer": the name of this station's chain.
    QString station() const { return account + u'@' + computer; }
};

// What a front end knows before it sends the first command that changes a logger. The
// settings are objects with the keys `read --json` prints; a password among them is masked by
// the caller (see command_masking.h).
struct AuditEntry {
    QString frontEnd; // "window", "command line"
    QString action;   // "write", "provision", "restore", ...
    QString deviceId; // empty when the ID was never read
    QString node;     // the device node, where no ID is known
    QString link;     // "hid", "serial"
    QJsonObject settingsBefore;
    QJsonObject settingsSent;
    QString runLog; // the run log a provisioning run writes beside the record
    QString reason; // the operator's reason, where one was given
    // A write's or a station's template: its file name, absolute path, the SHA-256 of its
    // bytes, and its PDF texts and alarm rules as loaded; empty for the other actions (and in
    // records made before templates were named).
    QJsonObject templateUsed{};

    // The logger as its records are listed and found: the device ID, or the node where no ID
    // was read.
    QString loggerName() const {
        const QString& name = deviceId.isEmpty() ? node : deviceId;
        return name.isNull() ? QStringLiteral("") : name;
    }

    bool operator==(const AuditEntry&) const = default;
};

// What a front end knows after the last command.
struct AuditEnd {
    AuditEnding ending = AuditEnding::Done;
    QString cause;        // the logger's reply, the check that refused, ...; empty when done
    QStringList commands; // every command sent, in order, the password masked
    QJsonObject settingsReadBack;
    // A write that was done: how its read-back went, where it did not compare every setting as
    // sent (auditReadBackWord); empty for a write read back as sent, and for the other actions.
    QString readBack{};
    // The logger's clock as it was sent ("SETTIME"), ISO 8601 with its zone's offset; empty
    // where no clock was sent.
    QString clockSent{};

    bool operator==(const AuditEnd&) const = default;
};

// The ending of a record as it is stored: what the front end told, when, by which process.
struct AuditClosing {
    AuditEnd end;
    QString utcTime;
    QString utcOffset;
    ProcessIdentity endedBy;

    bool operator==(const AuditClosing&) const = default;
};

// One record of the audit trail. Its begun part is fixed when the record is begun and never
// changes; its closing is added once, when the record is ended.
struct AuditRecord {
    // The place of the record in its store, given by the store; not signed, so that verify can
    // tell a record out of its place in the chain.
    qint64 sequence = 0;

    // The begun part.
    QString station;
    QString keyFingerprint;
    qint64 chainIndex = 0;   // 1 for a chain's first record
    QByteArray previousHash; // SHA-256 of the begun part before it; 32 zero bytes for the first
    QString utcTime;         // ISO 8601 in UTC, milliseconds: 2026-03-01T08:15:00.250Z
    QString utcOffset;       // the computer's offset then: +01:00
    StationIdentity by;
    AuditEntry entry;

    std::optional<AuditClosing> closing;

    // "done", "refused", ... or "ended unknown" when the record was never ended or was ended by
    // a later start of the tool; a write done and not read back as sent says so: "done, not
    // read back", "done, read-back stopped", "done, read-back failed", "read back other than
    // sent".
    QString endingText() const;
    // Whether the record ended done (every command sent and acknowledged).
    bool endedDone() const { return closing && closing->end.ending == AuditEnding::Done; }
    // Whether the record ended unknown: never ended, or ended by a later start of the tool.
    bool endedUnknown() const { return !closing || closing->end.ending == AuditEnding::Unknown; }

    // The canonical bytes of the begun part and of the closing (canonical_json.h), which are
    // hashed and signed. The closing's bytes name the begun part's hash, so an ending cannot be
    // moved to another record. Only with a closing.
    QByteArray begunBytes() const;
    QByteArray closingBytes(const QByteArray& begunHash) const;

    // The record read back from stored canonical bytes, or nothing when they are not a record's.
    static std::optional<AuditRecord> fromBegunBytes(const QByteArray& bytes);
    // The closing read back, with the begun hash it names.
    struct StoredClosing {
        AuditClosing closing;
        QByteArray begunHash;
    };
    static std::optional<StoredClosing> closingFromBytes(const QByteArray& bytes);
};
