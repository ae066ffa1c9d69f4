// The audit trail's costs: the time a begin and an end add to one write (goal: under 20 ms),
// verify of 100,000 records (goal: under 3 s) and the bytes a record takes, against an SQLite
// file in a temporary folder and, given its URL, an empty PostgreSQL database:
//   kelvane_audit_bench [postgresql://user@host/database?host=/socket/folder]
#include "audit/audit_trail.h"
#include "audit/station_identity.h"
#include "bench/audit_filling.h"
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

// Milliseconds with their fraction, on the steady clock, so that a change of the system time
// cannot distort a measurement.
double msSince(Clocked::time_point start) {
    return std::chrono::duration<double, std::milli>(Clocked::now() - start).count();
}

// What is measured of one store: timeBeginAndEnd fills the two millisecond fields, measure the
// verify time.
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
        // The time taken covers building the entry as well as the begin and the end.
        const Clocked::time_point start = Clocked::now();
        const AuditEntry entry = benchEntry(number);
        auto begun = trail.begin(entry);
        if (!begun || !trail.end(*begun, benchEnd(entry.settingsSent))) {
            // When begin succeeded, begun holds no failure to read a message from, so the text
            // only says that the end was refused.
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
    // Without any times the mean would divide by zero and max_element would return an end iterator
    // that must not be dereferenced, so both figures are 0.
    figures.meanMs = times.empty() ? 0 : total / static_cast<double>(times.size());
    figures.worstMs = times.empty() ? 0 : *std::max_element(times.begin(), times.end());
}

qint64 storeBytes(SqlConnection& connection) {
    const bool sqlite = connection.location().kind == StoreLocation::Kind::SQLite;
    if (sqlite) {
        // In WAL mode the newest pages may still lie in the separate log file; the checkpoint
        // moves them into the database file, so that its size counts them.
        connection.run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        return QFileInfo(connection.location().path).size();
    }
    // pg_total_relation_size counts a table together with its indexes and its out-of-line (TOAST)
    // data.
    auto size = connection.run(QStringLiteral(
        "SELECT pg_total_relation_size('audit_record') + pg_total_relation_size('audit_chain')"));
    return size && size->next() ? size->value(0).toLongLong() : 0;
}

// The steps build on each other: the records timed first also make the chain that fillTo needs,
// and verify then runs over the filled store. A step that fails prints its message and ends the
// measurement of this store.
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

    // fillTo writes its rows with plain SQL on a connection of its own, signed with the trail's
    // key so that they continue the trail's chain. The 200 timed records count towards the total,
    // which leaves 99,800 to add.
    auto filler = SqlConnection::open(location, std::chrono::seconds(30));
    constexpr qint64 wanted = 100000;
    if (!filler || !fillTo(**filler, (*trail)->key(), station, wanted)) {
        std::fprintf(stderr, "could not fill the store to %lld records\n",
                     static_cast<long long>(wanted));
        return;
    }
    const Clocked::time_point start = Clocked::now();
    // Processor time is summed over the threads of the process, so it can exceed the elapsed time:
    // four threads busy for one second give about four seconds.
    const std::clock_t processorAtStart = std::clock();
    auto report = (*trail)->verify();
    figures.verifySeconds = msSince(start) / 1000.0;
    const double processorSeconds =
        static_cast<double>(std::clock() - processorAtStart) / CLOCKS_PER_SEC;
    // This is a verify that could not be carried out; a broken chain comes back as a report whose
    // ok() is false and is printed below.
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
    // The folder is removed with its stores and keys when main returns; measure has closed its
    // connections by then, as they are its locals.
    QTemporaryDir folder;
    measure(StoreLocation::sqliteFile(folder.filePath(QStringLiteral("audit.sqlite"))),
            folder.filePath(QStringLiteral("keys")));
    if (argc > 1) {
        const auto location = StoreLocation::parse(QString::fromLocal8Bit(argv[1]));
        // An SQLite location is refused too. The check comes after the SQLite run, so a bad URL
        // still leaves those figures printed before the exit code 2.
        if (!location || location->kind != StoreLocation::Kind::PostgreSQL) {
            std::fprintf(stderr, "not a postgresql:// URL: %s\n", argv[1]);
            return 2;
        }
        measure(*location, folder.filePath(QStringLiteral("keys")));
    }
    return 0;
}
