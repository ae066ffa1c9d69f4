/*
 * Shows the audit trail in a window with filters, a table of records, the selected record's
 * details, and buttons to verify and export. Store access runs in the background: each piece of
 * work returns a function that then updates the widgets. readRecords fetches the list with its
 * first page, showRead fills the model, and the model asks for further pages through readPage and
 * showPage. showWorking and endWork bracket each list read, verify and export, and a filter change
 * made meanwhile is remembered in readAgain_ and read afterwards. listed_ keeps the filter behind
 * the rows shown, which page reads and exports use instead of the current filter fields.
 */
#include "app/audit/audit_trail_dialog.h"

#include "app/audit/record_details.h"
#include "app/audit/record_words.h"
#include "app/audit/verify_outcome_text.h"
#include "app/audit/window_store.h"
#include "app/freed_memory.h"
#include "audit/store_reading.h"
#include "audit_view/audit_csv.h"
#include "audit_view/store_for_reading.h"
#include "audit_view/streamed_export.h"
#include "clocks/date_bounds.h"
#include "files/file_platform.h"
#include "seams/clock.h"
#include "seams/dialogs.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QStandardPaths>
#include <QTableView>
#include <QTextBrowser>
#include <QVBoxLayout>

// What a piece of work found in the store: nothing there yet, why it could not be opened, or
// the report of its verify.
struct AuditTrailDialog::StoreOutcome {
    bool absent = false;
    std::optional<AuditFailure> failure;
    // Set only when the store was opened and verified. showVerified dereferences it once absent
    // and failure are ruled out, so work on an opened store must set either this or failure.
    std::optional<VerifyReport> report;
};

// What a read of the list found: nothing there yet, why the store could not be read, or the
// places of the records the filter picks with the first page of them and the page of the
// record selected before.
struct AuditTrailDialog::ListOutcome {
    bool absent = false;
    std::optional<AuditFailure> failure;
    std::vector<qint64> sequences;
    // Page numbers with their records: page 0 and, where the selected record lies further down,
    // its page too.
    std::vector<std::pair<int, std::vector<AuditRecord>>> pages;
};

namespace {

using StoreOutcome = AuditTrailDialog::StoreOutcome;

// On the worker's thread: opens the store there (a Qt SQL connection belongs to its thread),
// lets `use` read it, and closes it again.
template <typename Use> auto withStore(const StoreLocation& location, Use use) {
    // The location is captured by value because the returned function runs later, on another
    // thread, when the caller's frame is gone.
    return [location, use] {
        StoreOutcome outcome;
        StoreForReading opened = openStoreForReading(location);
        outcome.absent = opened.absent;
        outcome.failure = opened.failure;
        if (opened.store) {
            use(*opened.store, outcome);
        }
        return outcome;
    };
}

// The records of the list from `first` to `last` that `filter` picks.
AuditOutcome<std::vector<AuditRecord>> pageRecords(AuditStore& store, AuditFilter filter,
                                                   std::pair<qint64, qint64> bounds) {
    // The bounds narrow the filter but do not replace it: records between the two places that the
    // filter leaves out are not in the list and must not come back here either.
    filter.firstSequence = bounds.first;
    filter.lastSequence = bounds.second;
    return readRecords(store, filter);
}

// The records' places that `filter` picks, with the first page of them and the page of the
// record at `selected`.
AuditTrailDialog::ListOutcome readList(StoreForReading& opened, const AuditFilter& filter,
                                       qint64 selected) {
    AuditTrailDialog::ListOutcome outcome;
    outcome.absent = opened.absent;
    outcome.failure = opened.failure;
    if (!opened.store) {
        return outcome;
    }
    auto sequences = opened.store->sequences(filter);
    if (!sequences) {
        outcome.failure = sequences.failure();
        return outcome;
    }
    outcome.sequences = std::move(*sequences);
    std::vector<int> wanted{0};
    // Page 0 is always wanted, so the selected record adds a page only from row 200 on: row 450
    // adds page 2, while row 150 adds nothing. A record that is no longer listed gives row -1 and
    // adds nothing.
    if (const int row = AuditRecordsModel::rowOf(outcome.sequences, selected);
        row >= AuditRecordsModel::pageRows) {
        wanted.push_back(AuditRecordsModel::pageOf(row));
    }
    for (const int page : wanted) {
        const auto bounds = AuditRecordsModel::pageBounds(outcome.sequences, page);
        // An empty list has no page 0, so nothing is read for it.
        if (bounds.first == 0) {
            continue;
        }
        auto records = pageRecords(*opened.store, filter, bounds);
        if (!records) {
            // The places and any page already read stay in the outcome, so showRead can still list
            // them beside the failure text.
            outcome.failure = records.failure();
            return outcome;
        }
        outcome.pages.emplace_back(page, std::move(*records));
    }
    return outcome;
}

// On the worker's thread: the records `filter` picks to `path` as `audit export --csv` writes
// them; the header alone when nothing is listed or the store has gone since.
Outcome<std::size_t> exportListed(const std::optional<StoreLocation>& location,
                                  const AuditFilter& filter, const QString& path,
                                  bool byteOrderMark) {
    // Without a location the outcome holds neither store nor failure, which leads to the
    // header-only branch below.
    StoreForReading opened = location ? openStoreForReading(*location) : StoreForReading{};
    if (opened.failure) {
        return Failure{opened.failure->message()};
    }
    if (!opened.store) {
        const Status header = writeExportInParts(path, [&](const ExportPartWriter& write) {
            return write(auditCsv({}, byteOrderMark));
        });
        return header ? Outcome<std::size_t>(0) : Outcome<std::size_t>(header.failure());
    }
    return exportAuditCsv(*opened.store, filter, path, byteOrderMark);
}

// The texts a column shows at their widest, for its width, in the window's language.
QStringList columnSamples(int column) {
    switch (column) {
    case AuditRecordsModel::Time:
        return {QStringLiteral("2026-12-31T23:59:59+14:00")};
    case AuditRecordsModel::Operator:
        return {QStringLiteral("operator-name")};
    case AuditRecordsModel::DeviceId: {
        // An entry with a node and no device ID stands for a logger whose ID was never read; its
        // node is taken as the widest text of this column.
        AuditEntry unread;
        unread.node = QStringLiteral("/dev/hidraw12");
        return {AuditRecordWords::logger(unread)};
    }
    case AuditRecordsModel::Action:
        return AuditRecordWords::actions();
    default:
        return AuditRecordWords::endings();
    }
}

} // namespace

AuditTrailDialog::AuditTrailDialog(QWidget* parent, Dialogs& dialogs, Clock& clock,
                                   const WindowAudit& audit)
    : QDialog(parent), dialogs_(dialogs), clock_(clock), location_(windowStoreLocation(audit)),
      model_(this), work_(*this) {
    // Without a usable location there is no reader. readPage checks for that itself, and
    // readRecords stops at storeUsable before it reaches the reader.
    if (location_) {
        reader_.emplace(*this, *location_);
    }
    model_.onPageWanted([this](int page) { readPage(page); });
    setObjectName(QStringLiteral("auditTrailDialog"));
    setWindowTitle(tr("Audit trail"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    store_ = new QLabel(this);
    store_->setObjectName(QStringLiteral("auditStore"));
    store_->setWordWrap(true);
    store_->setTextFormat(Qt::PlainText);
    store_->setText(tr("Audit trail: %1").arg(shownStoreName()));
    layout->addWidget(store_);
    buildFilters();
    buildRecordViews();
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("auditStatus"));
    status_->setWordWrap(true);
    status_->setTextFormat(Qt::PlainText);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(status_);
    buildButtons();
    resize(defaultSize);
}

void AuditTrailDialog::buildFilters() {
    auto* row = new QHBoxLayout;
    auto* deviceLabel = new QLabel(tr("Device ID:"), this);
    deviceFilter_ = new QLineEdit(this);
    deviceFilter_->setObjectName(QStringLiteral("auditDeviceFilter"));
    deviceFilter_->setPlaceholderText(tr("any logger"));
    deviceFilter_->setClearButtonEnabled(true);
    deviceLabel->setBuddy(deviceFilter_);
    row->addWidget(deviceLabel);
    row->addWidget(deviceFilter_, 1);
    // Each keystroke asks for a read, but those that arrive during a read only set readAgain_, so
    // one further read with the latest text covers them all.
    connect(deviceFilter_, &QLineEdit::textChanged, this, [this] { readRecords(); });

    const QDate today = clock_.nowLocal().date();
    const auto addBound = [&](const QString& name, const QString& text, QCheckBox*& enabled,
                              QDateEdit*& date) {
        enabled = new QCheckBox(text, this);
        enabled->setObjectName(name + QStringLiteral("Enabled"));
        date = new QDateEdit(today, this);
        date->setObjectName(name);
        date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        date->setCalendarPopup(true);
        date->setEnabled(false);
        // Room for the whole date beside the popup's arrow, in any style.
        date->setMinimumWidth(date->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) +
                              date->sizeHint().height() + 24);
        row->addSpacing(12);
        row->addWidget(enabled);
        row->addWidget(date);
        // `date` is a reference parameter that ends with this call, while the connected lambda
        // lives on; it therefore captures a copy of the pointer.
        QDateEdit* shown = date;
        connect(enabled, &QCheckBox::toggled, this, [this, shown](bool on) {
            shown->setEnabled(on);
            readRecords();
        });
        // Connected after the date was set, so building the row starts no read; the table and the
        // status line do not exist yet at this point.
        connect(date, &QDateEdit::dateChanged, this, [this] { readRecords(); });
    };
    addBound(QStringLiteral("auditSince"), tr("From"), sinceEnabled_, since_);
    addBound(QStringLiteral("auditUntil"), tr("Until"), untilEnabled_, until_);
    // The constructor installed a QVBoxLayout, which makes the cast valid here and in the other
    // build methods. They append to it, so the order of their calls is the order on screen.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

void AuditTrailDialog::buildRecordViews() {
    auto* splitter = new QSplitter(Qt::Vertical, this);
    table_ = new QTableView(splitter);
    table_->setObjectName(QStringLiteral("auditRecords"));
    table_->setModel(&model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setAlternatingRowColors(true);
    table_->setWordWrap(false);
    QHeaderView* header = table_->horizontalHeader();
    header->setStretchLastSection(true);
    for (int column = 0; column < AuditRecordsModel::ColumnCount; ++column) {
        int widest = 0;
        // Widths come from sample texts and not from the rows, since most rows have no text until
        // their page is read.
        for (const QString& sample : columnSamples(column)) {
            widest = std::max(widest, table_->fontMetrics().horizontalAdvance(sample));
        }
        const int content = widest + 24;
        // The heading may be wider than the samples, above all in translation, so the larger of
        // the two widths wins.
        header->resizeSection(column, std::max(content, header->sectionSizeHint(column)));
    }
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showSelected(); });
    details_ = new QTextBrowser(splitter);
    details_->setObjectName(QStringLiteral("auditRecordDetails"));
    // A click on a link must not make the browser load another page in place of the record's
    // details.
    details_->setOpenLinks(false);
    splitter->addWidget(table_);
    splitter->addWidget(details_);
    // The details take the larger part: a record's changes and commands run to many lines.
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    splitter->setSizes({defaultSize.height() * 2 / 5, defaultSize.height() * 3 / 5});
    static_cast<QVBoxLayout*>(layout())->addWidget(splitter, 1);
}

void AuditTrailDialog::buildButtons() {
    auto* row = new QHBoxLayout;
    const auto addButton = [&](const QString& name, const QString& text) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(name);
        // In a QDialog, Enter presses an auto-default button; without this, Enter in the device
        // filter could start a verify or an export.
        button->setAutoDefault(false);
        row->addWidget(button);
        return button;
    };
    verify_ = addButton(QStringLiteral("auditVerify"), tr("Verify"));
    export_ = addButton(QStringLiteral("auditExport"), tr("Export…"));
    row->addStretch(1);
    close_ = addButton(QStringLiteral("auditClose"), tr("Close"));
    connect(verify_, &QPushButton::clicked, this, [this] { verify(); });
    connect(export_, &QPushButton::clicked, this, [this] { exportRecords(); });
    connect(close_, &QPushButton::clicked, this, &QDialog::close);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

void AuditTrailDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, as when a minimised window is restored.
    // The list is then still held and needs no new read.
    if (!event->spontaneous()) {
        readRecords();
    }
}

void AuditTrailDialog::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (event->spontaneous()) {
        return; // minimised with the window: still open
    }
    // Closed: the records and the connection go, and the memory they took goes back to the
    // system. The next showing reads afresh.
    readAgain_ = false;
    pagesWaiting_ = false;
    // Emptying the list also raises the model's listing number, so a page still being read is
    // dropped when it arrives.
    model_.setSequences({});
    details_->clear();
    if (reader_) {
        reader_->close();
    }
    giveBackFreedMemory();
}

QString AuditTrailDialog::shownPath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString AuditTrailDialog::shownStoreName() const {
    // With no location, the failure itself carries the only name there is for the store.
    if (!location_) {
        return location_.failure().database;
    }
    return location_->kind == StoreLocation::Kind::SQLite ? shownPath(location_->path)
                                                          : location_->displayName();
}

QString AuditTrailDialog::failureText(AuditFailure failure) const {
    // The failure is a copy, so its store name can be swapped for the form the window shows
    // elsewhere. A failure that names something else keeps its own text.
    if (location_ && failure.database == location_->displayName()) {
        failure.database = shownStoreName();
    }
    return failure.message();
}

AuditFilter AuditTrailDialog::currentFilter() const {
    AuditFilter filter;
    filter.deviceId = deviceFilter_->text().trimmed();
    const auto bound = [](const QDateEdit* date, DateBound which) {
        return utcBound(date->date().toString(Qt::ISODate), which).value_or(QString());
    };
    // The date counts only while its box is checked; otherwise the filter's bound keeps its
    // default, whatever date the disabled field shows.
    if (sinceEnabled_->isChecked()) {
        filter.since = bound(since_, DateBound::Since);
    }
    if (untilEnabled_->isChecked()) {
        filter.until = bound(until_, DateBound::Until);
    }
    return filter;
}

// More than a test: when there is no location it also writes the reason to the status line and
// disables Verify and Export. Close stays usable.
bool AuditTrailDialog::storeUsable() {
    if (location_) {
        return true;
    }
    status_->setText(tr("The audit trail cannot be read: %1").arg(location_.failure().message()));
    verify_->setEnabled(false);
    export_->setEnabled(false);
    return false;
}

void AuditTrailDialog::showWorking(const QString& doing) {
    status_->setText(doing);
    // Close is disabled along with the others; endWork is what enables all three again, so every
    // path that calls this must end there.
    for (QPushButton* button : {verify_, export_, close_}) {
        button->setEnabled(false);
    }
    setCursor(Qt::BusyCursor);
}

// `work` runs in the background and must not touch widgets, which Qt allows only on the GUI
// thread. It returns the function that shows the result, and that function has to reach endWork.
void AuditTrailDialog::startWork(const QString& doing,
                                 std::function<BackgroundWork::Delivery()> work) {
    showWorking(doing);
    work_.start(std::move(work));
}

void AuditTrailDialog::endWork(const QString& outcome) {
    unsetCursor();
    status_->setText(outcome);
    for (QPushButton* button : {verify_, export_, close_}) {
        button->setEnabled(true);
    }
    // The flag is cleared before the read so that one request leads to one read. workEnded is not
    // emitted here in that case but left to the end of the follow-up read, so listeners see the
    // window settled.
    if (readAgain_) {
        readAgain_ = false;
        readRecords();
        return;
    }
    emit workEnded();
}

void AuditTrailDialog::readRecords() {
    if (busy()) {
        readAgain_ = true;
        return;
    }
    if (!storeUsable()) {
        return;
    }
    const AuditFilter filter = currentFilter();
    // The selected record is remembered by sequence number, since its row changes with the filter.
    // If its page is not held, 0 is passed and only the first page is read along with the list.
    const AuditRecord* current = model_.recordAt(table_->currentIndex().row());
    const qint64 selected = current != nullptr ? current->sequence : 0;
    reading_ = true;
    showWorking(tr("Reading the records…"));
    // Filter and selection are captured by value, so edits made while the read runs cannot change
    // it.
    reader_->read([this, filter, selected](StoreForReading& opened) -> StoreReader::Delivery {
        return [this, filter, outcome = readList(opened, filter, selected)]() mutable {
            // Set together with the rows it produced and before showRead, because filling the
            // table can already make the model ask for pages, which readPage reads with this
            // filter.
            listed_ = filter;
            showRead(std::move(outcome));
        };
    });
}

void AuditTrailDialog::showRead(ListOutcome outcome) {
    // Cleared before endWork, which may start the next read at once; clearing it afterwards would
    // wipe out that read's own mark.
    reading_ = false;
    if (!isVisible()) { // closed while it read: it holds nothing till shown again
        outcome.sequences.clear();
        outcome.pages.clear();
    }
    // Taken before setSequences, whose model reset loses the current index. It is looked up anew
    // because the user may have chosen another row during the read, and it comes from the list of
    // places, so the record's page need not be held.
    const QModelIndex current = table_->currentIndex();
    const qint64 selected =
        current.isValid() ? model_.sequences()[static_cast<std::size_t>(current.row())] : 0;
    model_.setSequences(std::move(outcome.sequences));
    // The pages go in after the new list, so model_.listing() is already the number they belong
    // to.
    for (const auto& [page, records] : outcome.pages) {
        model_.setPage(model_.listing(), page, records);
    }
    if (const int row = model_.rowOf(selected); row >= 0) {
        table_->selectRow(row);
    }
    // selectRow shows the details through the selection signal, but when the record is no longer
    // listed no row is selected, and this call clears the old details.
    showSelected();
    if (outcome.absent) {
        endWork(tr("There are no records yet: %1 does not exist. A record is kept there once a "
                   "command changes a logger.")
                    .arg(shownStoreName()));
    } else if (outcome.failure) {
        endWork(tr("The audit trail cannot be read: %1").arg(failureText(*outcome.failure)));
    } else {
        endWork(tr("Records shown: %1.").arg(model_.rowCount()));
    }
}

void AuditTrailDialog::readPage(int page) {
    if (!reader_) {
        return;
    }
    // One page is read at a time. Other pages wanted meanwhile are not queued; only the fact is
    // noted, and showPage has the rows then in view ask again.
    if (pageReading_) {
        pagesWaiting_ = true;
        return;
    }
    pageReading_ = true;
    // Listing number and bounds are taken now, as the list may be replaced before the read ends;
    // the number lets the model recognise a late answer.
    const int listing = model_.listing();
    const std::pair<qint64, qint64> bounds = model_.pageBounds(page);
    reader_->read([this, filter = listed_, listing, page,
                   bounds](StoreForReading& opened) -> StoreReader::Delivery {
        // A store that did not open becomes a failure outcome, with CannotOpen standing in when no
        // reason was given, as for an absent store.
        AuditOutcome<std::vector<AuditRecord>> records =
            opened.store ? pageRecords(*opened.store, filter, bounds)
                         : AuditOutcome<std::vector<AuditRecord>>(opened.failure.value_or(
                               AuditFailure{AuditFailure::Kind::CannotOpen, {}, {}}));
        return [this, listing, page, records = std::move(records)] {
            showPage(listing, page, records);
        };
    });
}

void AuditTrailDialog::showPage(int listing, int page,
                                const AuditOutcome<std::vector<AuditRecord>>& records) {
    pageReading_ = false;
    if (records) {
        model_.setPage(listing, page, *records);
    } else {
        model_.pageFailed(listing, page);
    }
    if (pagesWaiting_) {
        // The pages wanted meanwhile are asked for again by the rows in view now.
        pagesWaiting_ = false;
        // The pages put off are still marked as asked for in the model, which would block them.
        // With the marks gone, the repaint asks only for rows in view, so pages scrolled past
        // during a quick drag are never read.
        model_.forgetAsked();
        table_->viewport()->update();
    }
    const int current = table_->currentIndex().row();
    // The details are refreshed when the page that came holds the current row. They are also
    // refreshed when that row's record is not held, since forgetAsked may have dropped its request
    // and showSelected makes it again.
    if (AuditRecordsModel::pageOf(current) == page || model_.recordAt(current) == nullptr) {
        showSelected();
    }
}

void AuditTrailDialog::verify() {
    if (busy() || !storeUsable()) {
        return;
    }
    // Verify opens the store for itself through withStore instead of using reader_, and checks the
    // whole store whatever the filter says.
    const auto check = withStore(*location_, [](AuditStore& store, StoreOutcome& outcome) {
        auto report = verifyStore(store);
        if (report) {
            outcome.report = std::move(*report);
        } else {
            outcome.failure = report.failure();
        }
    });
    startWork(tr("Verifying every chain of the audit trail…"),
              [this, check]() -> BackgroundWork::Delivery {
                  return [this, outcome = check()] { showVerified(outcome); };
              });
}

void AuditTrailDialog::showVerified(const StoreOutcome& outcome) {
    if (outcome.absent) {
        endWork(tr("There are no records yet, so there is nothing to verify: %1 does not exist.")
                    .arg(shownStoreName()));
    } else if (outcome.failure) {
        endWork(tr("The audit trail cannot be verified: %1").arg(failureText(*outcome.failure)));
    } else {
        endWork(verifyOutcomeText(*outcome.report));
    }
}

void AuditTrailDialog::exportRecords() {
    // Unlike verify, this does not ask storeUsable: an empty list can still be exported, as a file
    // with the header alone.
    if (busy()) {
        return;
    }
    const QString path = dialogs_.askSaveFileName(
        this, tr("CSV files"), QStringLiteral("*.csv"),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // An empty path means the file dialog was cancelled.
    if (path.isEmpty()) {
        return;
    }
    // The records listed: those the filter picked when they were read, none added since.
    AuditFilter shown = listed_;
    // The last listed place caps the export: if the list ends at 120 and record 121 is added
    // before the export runs, 121 stays out.
    shown.lastSequence = model_.sequences().empty() ? 0 : model_.sequences().back();
    const bool byteOrderMark = newRunLogHasByteOrderMark(kThisPlatform, false);
    // An empty list passes no location, so exportListed writes the header without opening the
    // store.
    const std::optional<StoreLocation> location =
        model_.sequences().empty() || !location_ ? std::nullopt : std::optional(*location_);
    startWork(tr("Writing %1…").arg(shownPath(path)),
              [this, path, shown, byteOrderMark, location]() -> BackgroundWork::Delivery {
                  const Outcome<std::size_t> written =
                      exportListed(location, shown, path, byteOrderMark);
                  return [this, path, written] { showExported(path, written); };
              });
}

void AuditTrailDialog::showExported(const QString& path, const Outcome<std::size_t>& written) {
    if (!written) {
        // Both texts go in with one arg call, so a "%2" within the path is not taken for the place
        // of the error text.
        dialogs_.showError(
            tr("Audit trail"),
            tr("The records were not exported to %1.\n%2").arg(shownPath(path), written.error()));
        endWork(tr("The records were not exported."));
        return;
    }
    // The path goes in last, so percent signs in it are not replaced by a later arg.
    endWork(tr("Records exported: %1, to %2.").arg(*written).arg(shownPath(path)));
}

void AuditTrailDialog::showSelected() {
    const int row = table_->currentIndex().row();
    const AuditRecord* record = model_.recordAt(row);
    if (record == nullptr) {
        details_->clear();
        // With no current row this is row -1, which wantRow ignores. Otherwise the page is
        // requested, and showPage calls back here when it arrives.
        model_.wantRow(row); // shown once its page comes
        return;
    }
    details_->setHtml(recordDetails(*record));
}
