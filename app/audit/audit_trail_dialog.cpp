#include "app/audit/audit_trail_dialog.h"

#include "app/audit/record_details.h"
#include "app/audit/record_words.h"
#include "app/audit/verify_outcome_text.h"
#include "app/audit/window_store.h"
#include "audit/store_reading.h"
#include "audit_view/audit_csv.h"
#include "audit_view/export_writing.h"
#include "audit_view/store_for_reading.h"
#include "clocks/date_bounds.h"
#include "files/file_platform.h"
#include "seams/clock.h"
#include "seams/dialogs.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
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
// the records it read or the report of its verify.
struct AuditTrailDialog::StoreOutcome {
    bool absent = false;
    std::optional<AuditFailure> failure;
    std::vector<AuditRecord> records;
    std::optional<VerifyReport> report;
};

namespace {

using StoreOutcome = AuditTrailDialog::StoreOutcome;

// On the worker's thread: opens the store there (a Qt SQL connection belongs to its thread),
// lets `use` read it, and closes it again.
template <typename Use> auto withStore(const StoreLocation& location, Use use) {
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

// The texts a column shows at their widest, for its width, in the window's language.
QStringList columnSamples(int column) {
    switch (column) {
    case AuditRecordsModel::Time:
        return {QStringLiteral("2026-12-31T23:59:59+14:00")};
    case AuditRecordsModel::Operator:
        return {QStringLiteral("operator-name")};
    case AuditRecordsModel::DeviceId: {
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
    setObjectName(QStringLiteral("auditTrailDialog"));
    setWindowTitle(tr("Audit trail"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    store_ = new QLabel(this);
    store_->setObjectName(QStringLiteral("auditStore"));
    store_->setWordWrap(true);
    store_->setTextFormat(Qt::PlainText);
    store_->setText(tr("Audit trail: %1")
                        .arg(location_ ? location_->displayName() : location_.failure().database));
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
        QDateEdit* shown = date;
        connect(enabled, &QCheckBox::toggled, this, [this, shown](bool on) {
            shown->setEnabled(on);
            readRecords();
        });
        connect(date, &QDateEdit::dateChanged, this, [this] { readRecords(); });
    };
    addBound(QStringLiteral("auditSince"), tr("From"), sinceEnabled_, since_);
    addBound(QStringLiteral("auditUntil"), tr("Until"), untilEnabled_, until_);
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
        for (const QString& sample : columnSamples(column)) {
            widest = std::max(widest, table_->fontMetrics().horizontalAdvance(sample));
        }
        const int content = widest + 24;
        header->resizeSection(column, std::max(content, header->sectionSizeHint(column)));
    }
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showSelected(); });
    details_ = new QTextBrowser(splitter);
    details_->setObjectName(QStringLiteral("auditRecordDetails"));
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
    if (!event->spontaneous()) {
        readRecords();
    }
}

AuditFilter AuditTrailDialog::currentFilter() const {
    AuditFilter filter;
    filter.deviceId = deviceFilter_->text().trimmed();
    const auto bound = [](const QDateEdit* date, DateBound which) {
        return utcBound(date->date().toString(Qt::ISODate), which).value_or(QString());
    };
    if (sinceEnabled_->isChecked()) {
        filter.since = bound(since_, DateBound::Since);
    }
    if (untilEnabled_->isChecked()) {
        filter.until = bound(until_, DateBound::Until);
    }
    return filter;
}

bool AuditTrailDialog::storeUsable() {
    if (location_) {
        return true;
    }
    status_->setText(tr("The audit trail cannot be read: %1").arg(location_.failure().message()));
    verify_->setEnabled(false);
    export_->setEnabled(false);
    return false;
}

void AuditTrailDialog::startWork(const QString& doing,
                                 std::function<BackgroundWork::Delivery()> work) {
    status_->setText(doing);
    for (QPushButton* button : {verify_, export_, close_}) {
        button->setEnabled(false);
    }
    setCursor(Qt::BusyCursor);
    work_.start(std::move(work));
}

void AuditTrailDialog::endWork(const QString& outcome) {
    unsetCursor();
    status_->setText(outcome);
    for (QPushButton* button : {verify_, export_, close_}) {
        button->setEnabled(true);
    }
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
    const auto read = withStore(*location_, [filter](AuditStore& store, StoreOutcome& outcome) {
        auto records = ::readRecords(store, filter);
        if (records) {
            outcome.records = std::move(*records);
        } else {
            outcome.failure = records.failure();
        }
    });
    startWork(tr("Reading the records…"), [this, read]() -> BackgroundWork::Delivery {
        return [this, outcome = read()]() mutable { showRead(std::move(outcome)); };
    });
}

void AuditTrailDialog::showRead(StoreOutcome outcome) {
    const QModelIndex current = table_->currentIndex();
    const qint64 selected =
        current.isValid() ? model_.records()[static_cast<std::size_t>(current.row())].sequence : 0;
    model_.setRecords(std::move(outcome.records));
    for (std::size_t row = 0; row < model_.records().size(); ++row) {
        if (model_.records()[row].sequence == selected) {
            table_->selectRow(static_cast<int>(row));
        }
    }
    showSelected();
    if (outcome.absent) {
        endWork(tr("There are no records yet: %1 does not exist. A record is kept there once a "
                   "command changes a logger.")
                    .arg(location_->displayName()));
    } else if (outcome.failure) {
        endWork(tr("The audit trail cannot be read: %1").arg(outcome.failure->message()));
    } else {
        endWork(tr("Records shown: %1.").arg(model_.records().size()));
    }
}

void AuditTrailDialog::verify() {
    if (busy() || !storeUsable()) {
        return;
    }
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
                    .arg(location_->displayName()));
    } else if (outcome.failure) {
        endWork(tr("The audit trail cannot be verified: %1").arg(outcome.failure->message()));
    } else {
        endWork(verifyOutcomeText(*outcome.report));
    }
}

void AuditTrailDialog::exportRecords() {
    if (busy()) {
        return;
    }
    const QString path = dialogs_.askSaveFileName(
        this, tr("CSV files"), QStringLiteral("*.csv"),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    if (path.isEmpty()) {
        return;
    }
    std::vector<AuditRecord> records = model_.records();
    startWork(tr("Writing %1…").arg(path),
              [this, path, records = std::move(records)]() -> BackgroundWork::Delivery {
                  const Status written = writeExport(
                      path, auditCsv(records, newRunLogHasByteOrderMark(kThisPlatform, false)));
                  return [this, path, written, count = records.size()] {
                      showExported(path, written, count);
                  };
              });
}

void AuditTrailDialog::showExported(const QString& path, const Status& written, std::size_t count) {
    if (!written) {
        dialogs_.showError(
            tr("Audit trail"),
            tr("The records were not exported to %1.\n%2").arg(path, written.error()));
        endWork(tr("The records were not exported."));
        return;
    }
    endWork(tr("Records exported: %1, to %2.").arg(count).arg(path));
}

void AuditTrailDialog::showSelected() {
    const QModelIndex current = table_->currentIndex();
    if (!current.isValid() || current.row() >= model_.rowCount()) {
        details_->clear();
        return;
    }
    details_->setHtml(recordDetails(model_.records()[static_cast<std::size_t>(current.row())]));
}
