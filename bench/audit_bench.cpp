// The audit trail's costs: the time a begin and an end add to one write (goal: under 20 ms),
// verify of 100,000 records (goal: under 3 s) and the bytes a record takes, against an SQLite
// file in a temporary folder and, given its URL, an empty PostgreSQL database:
//   kelvane_audit_bench [postgresql://user@host/database?host=/socket/folder]
#include "audit/audit_trail.h"
#include "audit/station_identity.h"
#include "seams/clock.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>
#include <vector>

namespace {

using Clocked = std::chrono::steady_clock;

double msSince(Clocked::time_point start) {
    return std::chrono::duration<double, std::milli>(Clocked::now() - start).count();
}

AuditEntry benchEntry(int number) {
    AuditEntry entry;
    entry.frontEnd = QStringLiteral("cli");
    entry.action = QStringLiteral("write");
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
    entry.settingsBefore = settings;
    entry.settingsSent = settings;
    return entry;
}

AuditEnd benchEnd(const QJsonObject& readBack) {
    return AuditEnd{AuditEnding::Done,
                    QString(),
                    {QStringLiteral("AT+SETINTERVAL:600"), QStringLiteral("AT+SETTEMPHIGH:8.0"),
                     QStringLiteral("AT+SETTEMPLOW:2.0"),
                     QStringLiteral("AT+SETPDFPWD:(password)")},
                    readBack};
}

struct Figures {
    double meanMs = 0;
    double worstMs = 0;
    double verifySeconds = 0;
    qint64 records = 0;
    bool verified = false;
};

// Begins and ends `count` records as a write does, one commit each.
void timeBeginAndEnd(AuditTrail& trail, int count, Figures& figures) {
    std::vector<double> times;
    for (int number = 0; number < count; ++number) {
        const Clocked::time_point start = Clocked::now();
        const AuditEntry entry = benchEntry(number);
        auto begun = trail.begin(entry);
        if (!begun || !trail.end(*begun, benchEnd(entry.settingsSent))) {
            std::fprintf(
                stderr, "the trail refused: %s\n",
                qPrintable(begun ? QStringLiteral("at the end") : begun.failure().message()));
            return;
        }
        times.push_back(msSince(start));
    }
    double total = 0;
    for (const double time : times) {
        total += time;
    }
    figures.meanMs = times.empty() ? 0 : total / static_cast<double>(times.size());
    figures.worstMs = times.empty() ? 0 : *std::max_element(times.begin(), times.end());
}

// Appends records in one transaction per thousand, as fast as the store takes them, signed and
// chained as the trail makes them.
bool fillTo(SqlConnection& connection, const StationKey& key, const StationIdentity& station,
            qint64 wanted) {
    auto chain =
        connection.run(QStringLiteral("SELECT chain_id, head_index, head_hash FROM audit_chain "
                                      "WHERE fingerprint = ?"),
                       {key.fingerprint()});
    if (!chain || !chain->next()) {
        return false;
    }
    const qint64 chainId = chain->value(0).toLongLong();
    qint64 index = chain->value(1).toLongLong();
    QByteArray previous = chain->value(2).toByteArray();
    chain->finish();
    AuditRecord record;
    record.station = station.station();
    record.keyFingerprint = key.fingerprint();
    record.by = station;
    record.utcOffset = QStringLiteral("+01:00");
    while (index < wanted) {
        if (!connection.beginWrite()) {
            return false;
        }
        for (int inBatch = 0; inBatch < 1000 && index < wanted; ++inBatch) {
            record.chainIndex = ++index;
            record.previousHash = previous;
            record.utcTime = QStringLiteral("2026-03-01T08:15:00.000Z");
            record.entry = benchEntry(static_cast<int>(index));
            record.closing = AuditClosing{benchEnd(record.entry.settingsSent), record.utcTime,
                                          record.utcOffset, station.process};
            const QByteArray begun = record.begunBytes();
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

qint64 storeBytes(SqlConnection& connection) {
    const bool sqlite = connection.location().kind == StoreLocation::Kind::SQLite;
    if (sqlite) {
        connection.run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        return QFileInfo(connection.location().path).size();
    }
    auto size = connection.run(QStringLiteral(
        "SELECT pg_total_relation_size('audit_record') + pg_total_relation_size('audit_chain')"));
    return size && size->next() ? size->value(0).toLongLong() : 0;
}

void measure(const StoreLocation& location, const QString& keyFolder) {
    SystemClock clock;
    const StationIdentity station = thisStation(QStringLiteral("bench"));
    auto trail = AuditTrail::open(location, station, clock,
                                  AuditTrail::Options{keyFolder, std::chrono::seconds(5)});
    if (!trail) {
        std::fprintf(stderr, "%s\n", qPrintable(trail.failure().message()));
        return;
    }
    Figures figures;
    timeBeginAndEnd(**trail, 200, figures);
    std::printf(
        "%s: begin+end of one record: %.2f ms on average, %.2f ms at worst (goal: under 20 ms)\n",
        qPrintable(location.displayName()), figures.meanMs, figures.worstMs);

    auto filler = SqlConnection::open(location, std::chrono::seconds(30));
    constexpr qint64 wanted = 100000;
    if (!filler || !fillTo(**filler, (*trail)->key(), station, wanted)) {
        std::fprintf(stderr, "could not fill the store to %lld records\n",
                     static_cast<long long>(wanted));
        return;
    }
    const Clocked::time_point start = Clocked::now();
    const std::clock_t processorAtStart = std::clock();
    auto report = (*trail)->verify();
    figures.verifySeconds = msSince(start) / 1000.0;
    const double processorSeconds =
        static_cast<double>(std::clock() - processorAtStart) / CLOCKS_PER_SEC;
    if (!report) {
        std::fprintf(stderr, "%s\n", qPrintable(report.failure().message()));
        return;
    }
    std::printf("%s: verify of %lld records: %.2f s, %s (goal: under 3 s); %.1f s of processor "
                "time on %u processors\n",
                qPrintable(location.displayName()), static_cast<long long>(report->records),
                figures.verifySeconds, report->ok() ? "all chains hold" : "A CHAIN IS BROKEN",
                processorSeconds, std::thread::hardware_concurrency());
    std::printf("%s: %.0f bytes per record, indexes included\n", qPrintable(location.displayName()),
                static_cast<double>(storeBytes(**filler)) / static_cast<double>(report->records));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    measure(StoreLocation::sqliteFile(folder.filePath(QStringLiteral("audit.sqlite"))),
            folder.filePath(QStringLiteral("keys")));
    if (argc > 1) {
        const auto location = StoreLocation::parse(QString::fromLocal8Bit(argv[1]));
        if (!location || location->kind != StoreLocation::Kind::PostgreSQL) {
            std::fprintf(stderr, "not a postgresql:// URL: %s\n", argv[1]);
            return 2;
        }
        measure(*location, folder.filePath(QStringLiteral("keys")));
    }
    return 0;
}
