/*
 * Carries out the audit command's actions on a store opened for reading. runAuditAction() opens
 * the store once and hands it to the function of the action, which reads or verifies the records,
 * prints the result and returns the exit code. Listing and exporting share selectedRecords(), so
 * the same options pick the same records for both. A failure of the store ends the action through
 * auditFailed(), which reports it and gives the exit code.
 */
#include "cli/audit/audit_actions.h"

#include "audit/store_reading.h"
#include "audit_view/audit_csv.h"
#include "audit_view/setting_filter.h"
#include "cli/audit/export_file.h"
#include "cli/audit/opened_store.h"
#include "cli/audit/record_json.h"
#include "cli/audit/record_text.h"
#include "cli/audit/verify_report_text.h"
#include "cli/cli_run.h"
#include "cli/command_options.h"
#include "cli/command_table.h"
#include "cli/exit_codes.h"
#include "cli/json_output.h"
#include "cli/platform_conventions.h"
#include "clocks/date_bounds.h"

#include <QJsonArray>

namespace {

const CommandOptions& option = commandOptions();

// The store's part of what --device, --since, --until and --operator (checked before) ask for.
AuditFilter filterOf(const QCommandLineParser& options) {
    AuditFilter filter;
    filter.deviceId = options.value(option.auditDevice);
    filter.operatorAccount = options.value(option.operatorName);
    if (options.isSet(option.since)) {
        filter.since = utcBound(options.value(option.since), DateBound::Since).value_or(QString());
    }
    if (options.isSet(option.until)) {
        filter.until = utcBound(options.value(option.until), DateBound::Until).value_or(QString());
    }
    return filter;
}

// The records that --device, --since, --until, --operator and --changed ask for: the store
// narrows them by each, and each record it gives is judged against --changed as it is read.
AuditOutcome<std::vector<AuditRecord>> selectedRecords(AuditStore& store,
                                                       const QCommandLineParser& options) {
    AuditFilter filter = filterOf(options);
    // Text that does not parse would leave `change` empty, and the records would be selected as if
    // --changed had not been given. This relies on the command line having been checked before.
    const std::optional<SettingAsked> change =
        options.isSet(option.changed) ? SettingAsked::parse(options.value(option.changed))
                                      : std::nullopt;
    if (change) {
        // The store gets only the key; the rest of what was asked is left to changesSetting() in
        // the loop below.
        filter.sentChanged = change->key;
    }
    std::vector<AuditRecord> records;
    auto read = eachReadRecord(store, filter, [&](AuditRecord record) {
        if (!change || changesSetting(record, *change)) {
            records.push_back(std::move(record));
        }
    });
    // Records gathered before the failure are dropped, so a partial selection is never taken for a
    // whole one.
    if (!read) {
        return read.failure();
    }
    return records;
}

// The fields go in after the head, so a field with the same name as one of the head's replaces it.
QJsonObject withHead(const QJsonObject& fields) {
    QJsonObject object = jsonHead(QStringLiteral("audit"), true);
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        object.insert(it.key(), it.value());
    }
    return object;
}

// JSON output is one bare array, without the head that the other actions put on their objects.
// When nothing matches, JSON gives an empty array and text gives no lines; both end with ExitDone.
int list(const CliRun& run, AuditStore& store, const QCommandLineParser& options) {
    auto records = selectedRecords(store, options);
    if (!records) {
        return auditFailed(run, records.failure());
    }
    if (run.json) {
        QJsonArray array;
        for (const AuditRecord& record : *records) {
            array.append(recordSummaryJson(record));
        }
        run.io.print(jsonText(array));
        return ExitDone;
    }
    for (const AuditRecord& record : *records) {
        run.io.print(recordLine(record));
    }
    return ExitDone;
}

int show(const CliRun& run, AuditStore& store, qint64 sequence) {
    AuditFilter filter;
    filter.sequence = sequence;
    auto records = readRecords(store, filter);
    if (!records) {
        return auditFailed(run, records.failure());
    }
    // The store was read without failure, so a number that no record has counts as a usage error
    // and not as an audit failure.
    if (records->empty()) {
        run.io.report->failure(QStringLiteral("usage"));
        run.io.error(QStringLiteral("there is no record %1 in %2; audit list shows the records")
                         .arg(sequence)
                         .arg(store.location().displayName()));
        return ExitUsage;
    }
    const AuditRecord& record = records->front();
    run.io.print(run.json ? jsonText(withHead(recordJson(record))) : recordPage(record));
    return ExitDone;
}

// The selection is read in full before the file is touched, so a store that fails leaves a
// standing file as it was. Success is told only in JSON, with the file and the number of records;
// in text it is silent.
int exportCsv(const CliRun& run, AuditStore& store, const QCommandLineParser& options) {
    auto records = selectedRecords(store, options);
    if (!records) {
        return auditFailed(run, records.failure());
    }
    const QString path = options.value(option.csv);
    // The CSV starts with a byte order mark on the same terms as a new run log does on this
    // platform.
    const int written = writeExportFile(
        run, path, auditCsv(*records, newRunLogHasByteOrderMark(kThisPlatform, false)),
        options.isSet(option.force));
    if (written == ExitDone && run.json) {
        run.io.print(jsonText(withHead(
            {{"file", shownFilePath(path)}, {"records", static_cast<qint64>(records->size())}})));
    }
    return written;
}

int verify(const CliRun& run, AuditStore& store) {
    auto report = verifyStore(store);
    if (!report) {
        return auditFailed(run, report.failure());
    }
    if (run.json) {
        QJsonObject object = withHead(verifyReportJson(*report));
        // The head was made for a success, so "ok" is set again here. Only the first problem goes
        // into the error; this and the message below rely on a report that is not ok holding at
        // least one problem.
        if (!report->ok()) {
            object.insert("ok", false);
            object.insert("error", errorJson(QStringLiteral("audit-verify"), ExitAuditVerify,
                                             report->problems.front().text()));
        }
        run.io.print(jsonText(object));
    } else {
        run.io.print(verifyReportText(*report));
    }
    if (!report->ok()) {
        run.io.error(QStringLiteral("the audit trail in %1 does not verify: %2")
                         .arg(store.location().displayName(), report->problems.front().text()));
        return ExitAuditVerify;
    }
    return ExitDone;
}

} // namespace

int runAuditAction(const CommandCall& call) {
    OpenedStore opened = openStoreForReading(call.run);
    if (opened.exitCode != ExitDone) {
        return opened.exitCode;
    }
    // `opened` owns the store and lives until the action returns. The pointer may be followed only
    // after the exit code check above, as it is null on failure.
    AuditStore& store = *opened.store;
    const QString action = call.arguments.front();
    if (action == QLatin1String("list")) {
        return list(call.run, store, call.options);
    }
    if (action == QLatin1String("show")) {
        // toLongLong() gives 0 for text that is no number, so the checks before must have made
        // sure of a second argument that is one.
        return show(call.run, store, call.arguments[1].toLongLong());
    }
    if (action == QLatin1String("export")) {
        return exportCsv(call.run, store, call.options);
    }
    // Whatever is not named above ends up here, so a new action needs its own branch before this
    // line.
    return verify(call.run, store);
}
