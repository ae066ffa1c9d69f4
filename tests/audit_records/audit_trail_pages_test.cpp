// The "Audit trail…" dialog over a store of more records than it holds at once, in SQLite and in
// PostgreSQL: the filters run in the store and pick the same records as reading them all did,
// the table holds a few pages of records and reads more as the user scrolls, a record far down
// shows its details once its page comes, Export writes every record listed though it never held
// them, and closing lets go of them.
#include "app/audit/audit_trail_dialog.h"
#include "audit/store_reading.h"
#include "audit_view/audit_csv.h"
#include "clocks/date_bounds.h"
#include "files/file_platform.h"
#include "tests/audit/store_cases.h"
#include "tests/support/recording_dialogs.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>

namespace {

using Model = AuditRecordsModel;

// Twelve records, a day apart from 2026-03-02 on, of the loggers P1, P2 and P3 in turn, each
// then copied in the store until it holds 1,536 (every copy listed, filtered and shown as its
// original): more than the pages the table holds at once.
class AuditTrailPages : public EachStore {
  protected:
    static constexpr int originals = 12;
    static constexpr int copies = 7; // each doubling the records: 12 * 2^7

    void SetUp() override {
        EachStore::SetUp();
        if (IsSkipped()) {
            return;
        }
        auto trail = store.open(testStation(), clock);
        ASSERT_TRUE(trail);
        for (int number = 0; number < originals; ++number) {
            clock.sleep(std::chrono::hours(24));
            auto begun = trail->begin(writeEntry(QStringLiteral("P%1").arg(number % 3 + 1)));
            ASSERT_TRUE(begun) << begun.failure().message().toStdString();
            ASSERT_TRUE(trail->end(*begun, doneEnd()));
        }
        const QString columns =
            QStringLiteral("chain_id, chain_index, utc_time, operator, device_id, action, begun, "
                           "begun_signature, ending, closing, closing_signature");
        for (int copy = 0; copy < copies; ++copy) {
            store.sql(QStringLiteral("INSERT INTO audit_record (%1) SELECT %1 FROM audit_record "
                                     "ORDER BY sequence")
                          .arg(columns));
        }
        total = originals << copies;
        ASSERT_GT(total, static_cast<int>(Model::pageRows * Model::pagesKept));
    }

    // The records `filter` picks, read whole as the dialog once read them.
    std::vector<AuditRecord> readWhole(const AuditFilter& filter = {}) {
        auto opened = AuditStore::open(store.location(), std::chrono::seconds(5));
        EXPECT_TRUE(opened);
        auto records = readRecords(**opened, filter);
        EXPECT_TRUE(records);
        return records ? *records : std::vector<AuditRecord>();
    }

    static std::vector<qint64> sequencesOf(const std::vector<AuditRecord>& records) {
        std::vector<qint64> sequences;
        for (const AuditRecord& record : records) {
            sequences.push_back(record.sequence);
        }
        return sequences;
    }

    // The dialog over this store, shown and its first read done.
    std::unique_ptr<AuditTrailDialog> openDialog() {
        WindowAudit audit;
        audit.store = store.location().kind == StoreLocation::Kind::SQLite
                          ? store.location().path
                          : store.location().displayName();
        auto dialog = std::make_unique<AuditTrailDialog>(nullptr, dialogs, clock, audit);
        dialog->show();
        waitForWork(*dialog);
        return dialog;
    }

    static void waitForWork(AuditTrailDialog& dialog) {
        if (dialog.busy()) {
            QSignalSpy ended(&dialog, &AuditTrailDialog::workEnded);
            ASSERT_TRUE(ended.wait(60000)) << "the dialog's read did not end";
        }
    }

    template <class Control> static Control& part(AuditTrailDialog& dialog, const char* name) {
        auto* found = dialog.findChild<Control*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    // Shows the row in the table and waits until its record has come.
    static const AuditRecord* shownRow(AuditTrailDialog& dialog, int row) {
        QTableView& table = part<QTableView>(dialog, "auditRecords");
        // Scrolled to again until it shows: a view lays itself out for a new list only once
        // its events have run.
        const bool came = QTest::qWaitFor(
            [&] {
                table.scrollTo(table.model()->index(row, 0), QAbstractItemView::PositionAtCenter);
                return dialog.records().recordAt(row) != nullptr;
            },
            20000);
        EXPECT_TRUE(came) << "row " << row << " never came";
        return dialog.records().recordAt(row);
    }

    static QStringList cellsOf(const QAbstractItemModel& model, int row) {
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column) {
            cells.append(model.data(model.index(row, column)).toString());
        }
        return cells;
    }

    RecordingDialogs dialogs;
    int total = 0;
};

TEST_P(AuditTrailPages, TheTableHoldsAFewPagesAndReadsMoreAsTheUserScrolls) {
    auto dialog = openDialog();
    const Model& model = dialog->records();
    ASSERT_EQ(model.rowCount(), total);
    EXPECT_EQ(dialog->shownSequences(), sequencesOf(readWhole()));
    EXPECT_EQ(part<QLabel>(*dialog, "auditStatus").text(),
              QStringLiteral("Records shown: %1.").arg(total));
    // Only the first page is held before the user scrolls; every row's place is known.
    EXPECT_LE(model.heldRecords(), static_cast<std::size_t>(Model::pageRows));
    EXPECT_GT(model.heldRecords(), 0u);
    EXPECT_EQ(model.recordAt(total - 1), nullptr);
    EXPECT_EQ(model.headerData(total - 1, Qt::Vertical).toLongLong(),
              dialog->shownSequences().back());

    // Scrolling down through every page reads each, and the table never holds more than its
    // few pages.
    const std::vector<AuditRecord> whole = readWhole();
    std::size_t mostHeld = 0;
    for (int row = 0; row < total; row += Model::pageRows / 2) {
        const AuditRecord* record = shownRow(*dialog, row);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->sequence, whole[static_cast<std::size_t>(row)].sequence);
        mostHeld = std::max(mostHeld, model.heldRecords());
    }
    ASSERT_NE(shownRow(*dialog, total - 1), nullptr);
    EXPECT_EQ(cellsOf(model, total - 1),
              QStringList({Model::cellText(whole.back(), Model::Time),
                           Model::cellText(whole.back(), Model::Operator),
                           Model::cellText(whole.back(), Model::DeviceId),
                           Model::cellText(whole.back(), Model::Action),
                           Model::cellText(whole.back(), Model::Ending)}));
    EXPECT_LE(mostHeld, Model::pageRows * Model::pagesKept);
    EXPECT_LT(mostHeld, static_cast<std::size_t>(total));
    // The first page has gone to make room, and comes back when the user scrolls up again.
    EXPECT_EQ(model.recordAt(0), nullptr);
    ASSERT_NE(shownRow(*dialog, 0), nullptr);
    EXPECT_EQ(model.recordAt(0)->sequence, whole.front().sequence);
}

TEST_P(AuditTrailPages, TheFiltersPickInTheStoreWhatReadingEveryRecordPicked) {
    struct Case {
        const char* what;
        QString device;
        std::optional<QDate> since;
        std::optional<QDate> until;
    };
    const QDate first(2026, 3, 2);
    const Case cases[] = {
        {"no filter", "", {}, {}},
        {"one logger", "P2", {}, {}},
        {"a logger with no records", "P9", {}, {}},
        {"from the fourth day", "", first.addDays(3), {}},
        {"until the fifth day", "", {}, first.addDays(4)},
        {"one logger over three days", "P1", first.addDays(2), first.addDays(5)},
        {"a day with no records", "", first.addDays(-1), first.addDays(-1)},
    };
    auto dialog = openDialog();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        part<QLineEdit>(*dialog, "auditDeviceFilter").setText(c.device);
        AuditFilter filter;
        filter.deviceId = c.device;
        for (const auto& [name, bound, which] :
             {std::tuple{"auditSince", c.since, DateBound::Since},
              {"auditUntil", c.until, DateBound::Until}}) {
            part<QCheckBox>(*dialog, (std::string(name) + "Enabled").c_str())
                .setChecked(bool(bound));
            if (bound) {
                part<QDateEdit>(*dialog, name).setDate(*bound);
                (which == DateBound::Since ? filter.since : filter.until) =
                    utcBound(bound->toString(Qt::ISODate), which).value_or(QString());
            }
        }
        waitForWork(*dialog);
        const std::vector<AuditRecord> expected = readWhole(filter);
        EXPECT_EQ(dialog->shownSequences(), sequencesOf(expected));
        if (!expected.empty()) {
            const AuditRecord* last = shownRow(*dialog, static_cast<int>(expected.size()) - 1);
            ASSERT_NE(last, nullptr);
            EXPECT_EQ(last->entry.deviceId, expected.back().entry.deviceId);
            EXPECT_EQ(last->utcTime, expected.back().utcTime);
        }
    }
}

TEST_P(AuditTrailPages, ARecordFarDownShowsItsDetailsOnceItsPageComes) {
    auto dialog = openDialog();
    const int row = total - 10;
    const AuditRecord expected = readWhole()[static_cast<std::size_t>(row)];
    ASSERT_EQ(dialog->records().recordAt(row), nullptr);
    QTableView& table = part<QTableView>(*dialog, "auditRecords");
    table.selectRow(row);
    const QTextBrowser& details = part<QTextBrowser>(*dialog, "auditRecordDetails");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !details.toPlainText().isEmpty(); }, 20000));
    EXPECT_TRUE(details.toPlainText().contains(expected.entry.deviceId))
        << details.toPlainText().toStdString();

    // Narrowed to its logger, the list keeps it selected, its details shown at once.
    part<QLineEdit>(*dialog, "auditDeviceFilter").setText(expected.entry.deviceId);
    waitForWork(*dialog);
    ASSERT_TRUE(table.currentIndex().isValid());
    EXPECT_EQ(dialog->shownSequences()[static_cast<std::size_t>(table.currentIndex().row())],
              expected.sequence);
    EXPECT_TRUE(details.toPlainText().contains(expected.entry.deviceId));
}

TEST_P(AuditTrailPages, ExportWritesEveryRecordListedThoughTheTableHoldsAFew) {
    auto dialog = openDialog();
    part<QLineEdit>(*dialog, "auditDeviceFilter").setText("P3");
    waitForWork(*dialog);
    AuditFilter filter;
    filter.deviceId = QStringLiteral("P3");
    const std::vector<AuditRecord> expected = readWhole(filter);
    ASSERT_GT(expected.size(), dialog->records().heldRecords());
    // A record added after the list was read is not among those shown, nor exported.
    {
        auto trail = store.open(testStation(), clock);
        auto begun = trail->begin(writeEntry(QStringLiteral("P3")));
        ASSERT_TRUE(begun);
    }
    const QTemporaryDir folder;
    const QString path = folder.filePath("trail.csv");
    dialogs.fileAnswers = {path};

    part<QPushButton>(*dialog, "auditExport").click();
    waitForWork(*dialog);

    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(),
              auditCsv(expected, newRunLogHasByteOrderMark(kThisPlatform, false)));
    EXPECT_EQ(part<QLabel>(*dialog, "auditStatus").text(),
              QStringLiteral("Records exported: %1, to %2.")
                  .arg(expected.size())
                  .arg(QDir::toNativeSeparators(path)));
}

TEST_P(AuditTrailPages, ClosingLetsGoOfTheRecordsAndAReopenReadsThemAfresh) {
    auto dialog = openDialog();
    ASSERT_NE(shownRow(*dialog, total / 2), nullptr);
    ASSERT_GT(dialog->records().heldRecords(), 0u);

    dialog->close();
    EXPECT_EQ(dialog->records().heldRecords(), 0u);
    EXPECT_TRUE(dialog->shownSequences().empty());
    EXPECT_TRUE(part<QTextBrowser>(*dialog, "auditRecordDetails").toPlainText().isEmpty());

    {
        auto trail = store.open(testStation(), clock);
        auto begun = trail->begin(writeEntry(QStringLiteral("P4")));
        ASSERT_TRUE(begun);
    }
    dialog->show();
    waitForWork(*dialog);
    EXPECT_EQ(dialog->shownSequences(), sequencesOf(readWhole()));
    EXPECT_EQ(dialog->shownSequences().size(), static_cast<std::size_t>(total) + 1);
}

KELVANE_ON_EACH_STORE(AuditTrailPages);

} // namespace
