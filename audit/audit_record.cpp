/*
 * Turns an audit record into canonical JSON bytes and back. A record has two parts, each with its
 * own bytes: the begun part, which carries the hash of the record before it, and the ending, which
 * carries the hash of its begun part, so both can be tied into one chain. The writers and the
 * readers must agree on each key and word, since a missing key is read as an empty value and not
 * reported. Hashes are handed in by the caller; nothing here computes or checks one.
 */
#include "audit/audit_record.h"

#include "audit/canonical_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <array>
#include <utility>

namespace {

// The format of the canonical bytes; a record keeps the format it was signed in.
constexpr int recordFormat = 1;

// Serves both directions, so a word written is a word that can be read. The words are part of the
// stored bytes: changing one would make earlier endings unreadable, and a new ending needs its row
// here.
const std::array<std::pair<AuditEnding, const char*>, 8> endingWords = {{
    {AuditEnding::Done, "done"},
    {AuditEnding::Refused, "refused"},
    {AuditEnding::NoReply, "no-reply"},
    {AuditEnding::LinkLost, "link-lost"},
    {AuditEnding::Interrupted, "interrupted"},
    {AuditEnding::Declined, "declined"},
    {AuditEnding::InputRefused, "input-refused"},
    {AuditEnding::Unknown, "unknown"},
}};

QJsonObject processJson(const ProcessIdentity& process) {
    return QJsonObject{{QStringLiteral("id"), process.id},
                       {QStringLiteral("boot"), process.boot},
                       {QStringLiteral("started"), process.started}};
}

ProcessIdentity processFrom(const QJsonObject& object) {
    // toInteger keeps the whole 64-bit range, where toInt would give 0 for a number too large for
    // an int.
    return ProcessIdentity{object.value(QStringLiteral("id")).toInteger(),
                           object.value(QStringLiteral("boot")).toString(),
                           object.value(QStringLiteral("started")).toString()};
}

// Parses stored bytes only where they are an object of the kind asked for and of this format. The
// kind keeps an ending from being read as a begun part; a missing format reads as 0 and is refused
// like any other number than recordFormat.
std::optional<QJsonObject> objectOf(const QByteArray& bytes, const QString& kind) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    QJsonObject object = document.object();
    if (object.value(QStringLiteral("kind")).toString() != kind ||
        object.value(QStringLiteral("format")).toInt() != recordFormat) {
        return std::nullopt;
    }
    return object;
}

// A key that is absent or holds no text gives an empty string, which is how keys left out by the
// writers come back.
QString text(const QJsonObject& object, const char* key) {
    return object.value(QLatin1String(key)).toString();
}

} // namespace

QString auditEndingWord(AuditEnding ending) {
    for (const auto& [value, word] : endingWords) {
        if (value == ending) {
            return QString::fromLatin1(word);
        }
    }
    return QStringLiteral("unknown");
}

std::optional<AuditEnding> auditEndingFromWord(const QString& word) {
    for (const auto& [value, known] : endingWords) {
        if (word == QLatin1String(known)) {
            return value;
        }
    }
    // A word not in the table gives no value, rather than the ending Unknown, which has its own
    // word; closingFromBytes then refuses the whole ending.
    return std::nullopt;
}

QString AuditRecord::endingText() const {
    // Must come first: the lines below read through `closing`, and rely on this test having dealt
    // with a record that has none.
    if (endedUnknown()) {
        return QStringLiteral("ended unknown");
    }
    const QString word = auditEndingWord(closing->end.ending);
    // How the read-back went changes the text only of a command that was done; a refused one stays
    // "refused" whatever readBack holds.
    if (!endedDone()) {
        return word;
    }
    const QString& readBack = closing->end.readBack;
    if (readBack == QLatin1String(audit_read_back::skipped)) {
        return QStringLiteral("done, not read back");
    }
    if (readBack == QLatin1String(audit_read_back::stopped)) {
        return QStringLiteral("done, read-back stopped");
    }
    if (readBack == QLatin1String(audit_read_back::failed)) {
        return QStringLiteral("done, read-back failed");
    }
    if (readBack == QLatin1String(audit_read_back::differs)) {
        return QStringLiteral("read back other than sent");
    }
    // Reached with an empty readBack or one not named above, and then the plain "done" stands.
    return word;
}

QByteArray AuditRecord::begunBytes() const {
    // These keys are written even where their value is empty. Renaming one, or adding one
    // unconditionally, would give records already made other bytes than those they were hashed and
    // signed with.
    QJsonObject object{
        {QStringLiteral("kind"), QStringLiteral("audit-begun")},
        {QStringLiteral("format"), recordFormat},
        {QStringLiteral("station"), station},
        {QStringLiteral("keyFingerprint"), keyFingerprint},
        {QStringLiteral("chainIndex"), chainIndex},
        {QStringLiteral("previousHash"), QString::fromLatin1(previousHash.toHex())},
        {QStringLiteral("time"), utcTime},
        {QStringLiteral("utcOffset"), utcOffset},
        {QStringLiteral("operator"), QJsonObject{{QStringLiteral("account"), by.account},
                                                 {QStringLiteral("displayName"), by.displayName}}},
        {QStringLiteral("computer"), by.computer},
        {QStringLiteral("toolVersion"), by.toolVersion},
        {QStringLiteral("process"), processJson(by.process)},
        {QStringLiteral("frontEnd"), entry.frontEnd},
        {QStringLiteral("action"), entry.action},
        {QStringLiteral("deviceId"), entry.deviceId},
        {QStringLiteral("node"), entry.node},
        {QStringLiteral("link"), entry.link},
        {QStringLiteral("settingsBefore"), entry.settingsBefore},
        {QStringLiteral("settingsSent"), entry.settingsSent},
        {QStringLiteral("runLog"), entry.runLog},
        {QStringLiteral("reason"), entry.reason},
    };
    // Added after the first records were made: absent where empty, so that a record without
    // them has the bytes it always had.
    if (!entry.templateUsed.isEmpty()) {
        object.insert(QStringLiteral("template"), entry.templateUsed);
    }
    // Depends on the begun part alone, so the bytes stay the same once the record gets its ending.
    return canonicalJson(object);
}

QByteArray AuditRecord::closingBytes(const QByteArray& begunHash) const {
    // The record must have its ending by now; value() throws std::bad_optional_access where it has
    // none.
    const AuditClosing& ended = closing.value();
    QJsonObject object{
        {QStringLiteral("kind"), QStringLiteral("audit-ending")},
        {QStringLiteral("format"), recordFormat},
        {QStringLiteral("recordHash"), QString::fromLatin1(begunHash.toHex())},
        {QStringLiteral("time"), ended.utcTime},
        {QStringLiteral("utcOffset"), ended.utcOffset},
        {QStringLiteral("ending"), auditEndingWord(ended.end.ending)},
        {QStringLiteral("cause"), ended.end.cause},
        {QStringLiteral("commands"), QJsonArray::fromStringList(ended.end.commands)},
        {QStringLiteral("settingsReadBack"), ended.end.settingsReadBack},
        {QStringLiteral("endedBy"), processJson(ended.endedBy)},
    };
    // Added after the first records were made, as the begun part's template.
    if (!ended.end.readBack.isEmpty()) {
        object.insert(QStringLiteral("readBack"), ended.end.readBack);
    }
    // Left out where empty for the same reason, and each of the two keys on its own: an ending may
    // have one without the other.
    if (!ended.end.clockSent.isEmpty()) {
        object.insert(QStringLiteral("clockSent"), ended.end.clockSent);
    }
    return canonicalJson(object);
}

// Rebuilds the begun part from its stored bytes and leaves `closing` untouched; the ending is read
// separately by closingFromBytes. No value means the bytes are not a begun part of this format.
std::optional<AuditRecord> AuditRecord::fromBegunBytes(const QByteArray& bytes) {
    const auto object = objectOf(bytes, QStringLiteral("audit-begun"));
    if (!object) {
        return std::nullopt;
    }
    AuditRecord record;
    record.station = text(*object, "station");
    record.keyFingerprint = text(*object, "keyFingerprint");
    record.chainIndex = object->value(QStringLiteral("chainIndex")).toInteger();
    // Undoes toHex: the bytes 0A FF were written as "0aff" and become two bytes again. An empty
    // text gives an empty hash.
    record.previousHash = QByteArray::fromHex(text(*object, "previousHash").toLatin1());
    record.utcTime = text(*object, "time");
    record.utcOffset = text(*object, "utcOffset");
    // Only the account and display name are nested under "operator"; the computer, version and
    // process come from the top level, as begunBytes puts them.
    const QJsonObject who = object->value(QStringLiteral("operator")).toObject();
    record.by.account = text(who, "account");
    record.by.displayName = text(who, "displayName");
    record.by.computer = text(*object, "computer");
    record.by.toolVersion = text(*object, "toolVersion");
    record.by.process = processFrom(object->value(QStringLiteral("process")).toObject());
    record.entry.frontEnd = text(*object, "frontEnd");
    record.entry.action = text(*object, "action");
    record.entry.deviceId = text(*object, "deviceId");
    record.entry.node = text(*object, "node");
    record.entry.link = text(*object, "link");
    record.entry.settingsBefore = object->value(QStringLiteral("settingsBefore")).toObject();
    record.entry.settingsSent = object->value(QStringLiteral("settingsSent")).toObject();
    record.entry.runLog = text(*object, "runLog");
    record.entry.reason = text(*object, "reason");
    // Without the key this is an empty object, which begunBytes leaves out again, so an older
    // record read and written once more gains no key.
    record.entry.templateUsed = object->value(QStringLiteral("template")).toObject();
    return record;
}

std::optional<AuditRecord::StoredClosing> AuditRecord::closingFromBytes(const QByteArray& bytes) {
    const auto object = objectOf(bytes, QStringLiteral("audit-ending"));
    if (!object) {
        return std::nullopt;
    }
    // Looked up before anything is filled in, so an ending with an unrecognised word yields
    // nothing instead of a half-read result.
    const auto ending = auditEndingFromWord(text(*object, "ending"));
    if (!ending) {
        return std::nullopt;
    }
    StoredClosing stored;
    // Handed back beside the ending, not within it, so the caller can compare it with the hash of
    // the begun part it is to be joined to.
    stored.begunHash = QByteArray::fromHex(text(*object, "recordHash").toLatin1());
    AuditClosing& closing = stored.closing;
    closing.utcTime = text(*object, "time");
    closing.utcOffset = text(*object, "utcOffset");
    closing.end.ending = *ending;
    closing.end.cause = text(*object, "cause");
    // The commands keep the order they were stored in, which canonical bytes made from them again
    // depend on.
    for (const QJsonValue& command : object->value(QStringLiteral("commands")).toArray()) {
        closing.end.commands.append(command.toString());
    }
    closing.end.settingsReadBack = object->value(QStringLiteral("settingsReadBack")).toObject();
    closing.end.readBack = text(*object, "readBack");
    closing.end.clockSent = text(*object, "clockSent");
    closing.endedBy = processFrom(object->value(QStringLiteral("endedBy")).toObject());
    return stored;
}
