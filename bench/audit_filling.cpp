/*
 * Makes uniform audit records and writes them straight into the store's tables, without a begin
 * and an end through the trail for each. fillTo reads the chain's head, then extends it in
 * transactions: each record is built from benchEntry, benchEnd and benchTime, hashed onto the one
 * before, signed and inserted. The head row is updated last in each transaction, so records and
 * head move forward together.
 */
#include "bench/audit_filling.h"

#include "audit/stored_rows.h"

#include <QDateTime>
#include <QJsonObject>

AuditEntry benchEntry(int number) {
    AuditEntry entry;
    entry.frontEnd = QStringLiteral("cli");
    entry.action = QStringLiteral("write");
    // Padded to four digits and repeating after 10,000: 42 and 10042 both give QV0042.
    entry.deviceId = QStringLiteral("QV%1").arg(number % 10000, 4, 10, QChar(u'0'));
    entry.link = QStringLiteral("hid");
    // The keys `read --json` prints for a logger, with values of their usual size.
    const QJsonObject settings{
        {QStringLiteral("deviceId"), entry.deviceId},
        {QStringLiteral("interval"), 600},
        {QStringLiteral("delay"), 0},
        {QStringLiteral("unit"), QStringLiteral("C")},
        {QStringLiteral("tempHigh"), 8.0},
        {QStringLiteral("tempLow"), 2.0},
        {QStringLiteral("humidityHigh"), 80},
        {QStringLiteral("humidityLow"), 20},
        {QStringLiteral("stopButton"), true},
        {QStringLiteral("bootMode"), QStringLiteral("button")},
        {QStringLiteral("timeZone"), QStringLiteral("UTC+01:00")},
        {QStringLiteral("pdfPassword"), QStringLiteral("(password)")},
    };
    // Sent equals before, so a record carries both copies at full size although no value differs.
    entry.settingsBefore = settings;
    entry.settingsSent = settings;
    return entry;
}

AuditEnd benchEnd(const QJsonObject& readBack) {
    // The commands are the same for every record and agree with benchEntry's interval of 600 and
    // limits of 8.0 and 2.0.
    return AuditEnd{AuditEnding::Done,
                    QString(),
                    {QStringLiteral("AT+SETINTERVAL:600"), QStringLiteral("AT+SETTEMPHIGH:8.0"),
                     QStringLiteral("AT+SETTEMPLOW:2.0"),
                     QStringLiteral("AT+SETPDFPWD:(password)")},
                    readBack};
}

QString benchTime(qint64 index) {
    // Index 1 falls at 00:05 on 1 January 2026 and index 100,000, which is 30,000,000 seconds on,
    // at 05:20 on 14 December, all in UTC.
    return QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC)
        .addSecs(index * 300)
        .toString(Qt::ISODateWithMs);
}

bool fillTo(SqlConnection& connection, const StationKey& key, const StationIdentity& station,
            qint64 wanted) {
    auto chain =
        connection.run(QStringLiteral("SELECT chain_id, head_index, head_hash FROM audit_chain "
                                      "WHERE fingerprint = ?"),
                       {key.fingerprint()});
    // Without the chain's row there is no chain_id to insert under and no hash to continue from.
    if (!chain || !chain->next()) {
        return false;
    }
    const qint64 chainId = chain->value(0).toLongLong();
    qint64 index = chain->value(1).toLongLong();
    QByteArray previous = chain->value(2).toByteArray();
    // The three values are taken out first; the select is then ended so that it does not stay open
    // beside the write transactions.
    chain->finish();
    AuditRecord record;
    record.station = station.station();
    record.keyFingerprint = key.fingerprint();
    record.by = station;
    record.utcOffset = QStringLiteral("+01:00");
    // A chain that already holds the wanted number is left untouched, and the result is true.
    while (index < wanted) {
        if (!connection.beginWrite()) {
            return false;
        }
        // A batch ends at 1000 records or at the wanted total: going from 200 to 100,000 takes 99
        // full batches and one of 800.
        for (int inBatch = 0; inBatch < 1000 && index < wanted; ++inBatch) {
            record.chainIndex = ++index;
            record.previousHash = previous;
            record.utcTime = benchTime(index);
            record.entry = benchEntry(static_cast<int>(index));
            record.closing = AuditClosing{benchEnd(record.entry.settingsSent), record.utcTime,
                                          record.utcOffset, station.process};
            const QByteArray begun = record.begunBytes();
            // From here previous is this record's own hash, taken over its begun bytes alone.
            // closingBytes needs it for the ending, and the next pass stores it as that record's
            // previousHash, so this must come after previousHash was set above.
            previous = StationKey::sha256(begun);
            const QByteArray closing = record.closingBytes(previous);
            if (!connection.run(
                    QStringLiteral(
                        "INSERT INTO audit_record (chain_id, chain_index, utc_time, "
                        "operator, device_id, action, begun, begun_signature, ending, "
                        "closing, closing_signature) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {chainId, index, record.utcTime, station.account, record.entry.deviceId,
                     record.entry.action, begun, key.sign(begun), QStringLiteral("done"), closing,
                     key.sign(closing)})) {
                return false;
            }
        }
        // The head names the last index and hash of the batch and is signed once per batch. It is
        // written before the commit, since a head apart from its records would no longer match the
        // chain's end.
        const QByteArray head =
            chainHeadBytes(record.station, record.keyFingerprint, index, previous);
        if (!connection.run(QStringLiteral("UPDATE audit_chain SET head_index = ?, head_hash = ?, "
                                           "head_signature = ? WHERE chain_id = ?"),
                            {index, previous, key.sign(head), chainId}) ||
            !connection.commit()) {
            return false;
        }
    }
    return true;
}
