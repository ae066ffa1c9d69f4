/*
 * Turns the stored words of a record into names in the window's language by walking small constant
 * tables. QT_TRANSLATE_NOOP only marks a text for translation; tr() looks it up at each call. The
 * lookups and the lists for the column widths share the tables, so a new row reaches both.
 */
#include "app/audit/record_words.h"

#include <array>
#include <utility>

namespace {

// The context named in each row must be the class's own, or tr() would not find the translation.
// The first word is compared with the stored one and must not be translated: "mode2" is stored,
// "Mode=2" is shown.
const std::array<std::pair<const char*, const char*>, 5> actionNames = {{
    {"write", QT_TRANSLATE_NOOP("AuditRecordWords", "write")},
    {"provision", QT_TRANSLATE_NOOP("AuditRecordWords", "provision")},
    {"restore", QT_TRANSLATE_NOOP("AuditRecordWords", "restore")},
    {"mode2", QT_TRANSLATE_NOOP("AuditRecordWords", "Mode=2")},
    {"regenerate-pdf", QT_TRANSLATE_NOOP("AuditRecordWords", "generate PDF")},
}};

const std::array<std::pair<AuditEnding, const char*>, 8> endingNames = {{
    {AuditEnding::Done, QT_TRANSLATE_NOOP("AuditRecordWords", "done")},
    {AuditEnding::Refused, QT_TRANSLATE_NOOP("AuditRecordWords", "refused")},
    {AuditEnding::NoReply, QT_TRANSLATE_NOOP("AuditRecordWords", "no reply")},
    {AuditEnding::LinkLost, QT_TRANSLATE_NOOP("AuditRecordWords", "link lost")},
    {AuditEnding::Interrupted, QT_TRANSLATE_NOOP("AuditRecordWords", "interrupted")},
    {AuditEnding::Declined, QT_TRANSLATE_NOOP("AuditRecordWords", "declined")},
    {AuditEnding::InputRefused, QT_TRANSLATE_NOOP("AuditRecordWords", "input refused")},
    {AuditEnding::Unknown, QT_TRANSLATE_NOOP("AuditRecordWords", "ended unknown")},
}};

} // namespace

QString AuditRecordWords::action(const QString& stored) {
    for (const auto& [word, name] : actionNames) {
        if (stored == QLatin1String(word)) {
            return tr(name);
        }
    }
    return stored;
}

namespace {

// A write done whose read-back did not compare every setting as sent.
const std::array<std::pair<const char*, const char*>, 4> readBackNames = {{
    {audit_read_back::skipped, QT_TRANSLATE_NOOP("AuditRecordWords", "done, not read back")},
    {audit_read_back::stopped, QT_TRANSLATE_NOOP("AuditRecordWords", "done, read-back stopped")},
    {audit_read_back::failed, QT_TRANSLATE_NOOP("AuditRecordWords", "done, read-back failed")},
    {audit_read_back::differs, QT_TRANSLATE_NOOP("AuditRecordWords", "read back other than sent")},
}};

} // namespace

QString AuditRecordWords::ending(const AuditRecord& record) {
    // A record without a closing counts as Unknown and so reads "ended unknown".
    const AuditEnding ending = record.closing ? record.closing->end.ending : AuditEnding::Unknown;
    // Only a done record is looked up by its read-back, ahead of the general names: Done with
    // audit_read_back::skipped gives "done, not read back". A read-back word without a row falls
    // through to plain "done". Done can only have come from a closing, so the closing is there to
    // read.
    if (ending == AuditEnding::Done) {
        for (const auto& [word, name] : readBackNames) {
            if (record.closing->end.readBack == QLatin1String(word)) {
                return tr(name);
            }
        }
    }
    for (const auto& [value, name] : endingNames) {
        if (value == ending) {
            return tr(name);
        }
    }
    // Reached only by an ending that has no row in the table.
    return record.endingText();
}

QString AuditRecordWords::logger(const AuditEntry& entry) {
    return entry.deviceId.isEmpty() ? tr("%1 (device ID not read)").arg(entry.node)
                                    : entry.deviceId;
}

QStringList AuditRecordWords::actions() {
    QStringList shown;
    for (const auto& entry : actionNames) {
        shown.append(tr(entry.second));
    }
    return shown;
}

QStringList AuditRecordWords::endings() {
    QStringList shown;
    for (const auto& entry : endingNames) {
        shown.append(tr(entry.second));
    }
    // ending() can return these texts too, so a column sized without them could be too narrow: 8
    // endings and 4 read-back names make 12 texts.
    for (const auto& entry : readBackNames) {
        shown.append(tr(entry.second));
    }
    return shown;
}
