// Two stations, each a kelvane-cli of its own account's home (its own station key, so its own
// chain), writing many simulated loggers at once into one database of the suite's PostgreSQL
// server: every logger has one record in its station's chain, and both chains hold.
#include "secrets/secret_box.h"
#include "sim/paced_simulation.h"
#include "templates/template_file.h"
#include "tests/audit/test_stores.h"
#include "tests/audit_records/stored_records.h"
#include "tests/support/cli_process.h"
#include "tests/support/file_bytes.h"
#include "tests/support/writable_record.h"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <memory>

using namespace std::chrono_literals;

namespace {

// Handed to finish() once per station, one after the other, so the two waits together may take up
// to 240 s.
constexpr auto kRunLimit = 120s;
// Used both for `--simulate` and for the expected device IDs, so the two cannot drift apart.
constexpr int kLoggersPerStation = 32;

// The IDs come in number order and are not sorted here, while the records' IDs are sorted as text.
// The lists can be equal only while text order and number order agree for 1 to `count`.
QStringList simulatedDeviceIds(int count) {
    QStringList ids;
    for (int n = 1; n <= count; ++n) {
        ids.append(simulatedDeviceId(n));
    }
    return ids;
}

// Sorted because loggers written at once may begin their records in any order. Duplicates are
// kept: a logger recorded twice, or not at all, makes the list differ from the expected one.
QStringList sortedDeviceIds(const std::vector<AuditRecord>& records) {
    QStringList ids;
    for (const AuditRecord& record : records) {
        ids.append(record.entry.deviceId);
    }
    ids.sort();
    return ids;
}

TEST(TwoStations, WritingAtOnceIntoOnePostgreSQLDatabaseLoseNoRecord) {
    TestStore store(StoreKind::PostgreSQL);
    // A skip inside the store's constructor returns from that constructor alone, so the test has
    // to leave by itself.
    if (IsSkipped()) {
        return;
    }
    QTemporaryDir folder;
    // The plan is saved with keys in a folder outside both homes; the stations get the PDF
    // password from a file instead.
    SecretBox secrets(folder.filePath("keys"));
    const QString plan = folder.filePath("plan.ftpl");
    ASSERT_TRUE(saveTemplateFile(plan, writableRecord(), secrets).ok());
    const QString passwordFile = folder.filePath("pw.txt");
    writeBytes(passwordFile, "pw\n");

    const std::array<QString, 2> homes{folder.filePath("station-a"), folder.filePath("station-b")};
    std::array<std::unique_ptr<CliProcess>, 2> stations;
    for (size_t i = 0; i < stations.size(); ++i) {
        ASSERT_TRUE(QDir().mkpath(homes[i]));
        stations[i] = std::make_unique<CliProcess>(homes[i]);
        // start() is called for both stations before finish() is called for either. Waiting inside
        // this loop would run them one after the other and never put two writers on the database.
        stations[i]->start({QStringLiteral("--simulate=%1").arg(kLoggersPerStation), "--audit-db",
                            locationUrl(store.location()), "write", plan, "--all",
                            "--pdf-password-file", passwordFile});
    }
    for (const std::unique_ptr<CliProcess>& station : stations) {
        const CliProcess::Ending ending = station->finish(kRunLimit);
        ASSERT_TRUE(ending.exited) << ending.err.toStdString();
        EXPECT_EQ(ending.code, 0) << ending.err.toStdString();
    }

    // Either station's key reads the store; verify walks every chain in it.
    const StoredRecords trail =
        storedRecords(store.location(), homes[0] + QStringLiteral("/data/kelvane-config-tool"));
    const auto chains = recordsByChain(trail.records);
    ASSERT_EQ(chains.size(), 2u);
    for (const auto& [fingerprint, records] : chains) {
        SCOPED_TRACE(fingerprint.toStdString());
        // Compared chain by chain, so 32 records in each are required; 33 in one and 31 in the
        // other would fail although the total is 64.
        EXPECT_EQ(sortedDeviceIds(records), simulatedDeviceIds(kLoggersPerStation));
        EXPECT_TRUE(std::all_of(records.begin(), records.end(), [](const AuditRecord& record) {
            return record.endingText() == QStringLiteral("done");
        })) << endingsOf(records).join(u' ').toStdString();
    }
    EXPECT_TRUE(trail.verified.ok());
    // ok() alone would not tell how many chains were walked.
    EXPECT_EQ(trail.verified.chains.size(), 2u);
}

} // namespace
