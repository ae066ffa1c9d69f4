#pragma once

#include "app/audit/audit_records_model.h"
#include "app/audit/background_work.h"
#include "app/audit/store_reader.h"
#include "app/window_audit.h"
#include "audit/audit_failure.h"
#include "audit/audit_store.h"
#include "audit/store_location.h"
#include "files/outcome.h"

#include <QDialog>
#include <QSize>
#include <optional>

class Clock;
class Dialogs;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTextBrowser;
struct VerifyReport;

// The window's reader of the audit trail, over the main window and not modal: the records of
// the store the window records into, narrowed by a device ID and a date range as
// `audit list --device/--since/--until` narrows them; the selected record in full below; Verify,
// which checks every chain; Export…, which writes the records shown as `audit export --csv`
// does. Reading, verifying and writing run off the window's thread; meanwhile the dialog says
// what it does and its buttons are disabled. Each showing reads the records afresh.
//
// The filters run in the store: a read gives the places of the records they pick, and the
// table holds the records themselves only for the rows in view and a few pages more, read as
// the user scrolls (AuditRecordsModel). Verify and Export walk the store without holding it.
// Closing the dialog lets go of the records and of its connection to the store.
class AuditTrailDialog final : public QDialog {
    Q_OBJECT

  public:
    AuditTrailDialog(QWidget* parent, Dialogs& dialogs, Clock& clock, const WindowAudit& audit);

    static constexpr QSize defaultSize{960, 660};

    // Whether a read, a verify or an export runs.
    bool busy() const { return reading_ || work_.running(); }
    // The places of the records listed, oldest first.
    const std::vector<qint64>& shownSequences() const { return model_.sequences(); }
    const AuditRecordsModel& records() const { return model_; }

    // What a piece of work found in the store.
    struct StoreOutcome;
    // What a read of the list found.
    struct ListOutcome;

  signals:
    // A read, a verify or an export has ended and shown its outcome.
    void workEnded();

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void buildFilters();
    void buildRecordViews();
    void buildButtons();
    AuditFilter currentFilter() const;
    // Reads the records the filters pick; a change of filter while a read runs reads again after.
    void readRecords();
    void showRead(ListOutcome outcome);
    // Reads a page of the records listed, for the rows the table wants to show.
    void readPage(int page);
    void showPage(int listing, int page, const AuditOutcome<std::vector<AuditRecord>>& records);
    void verify();
    void showVerified(const StoreOutcome& outcome);
    void exportRecords();
    void showExported(const QString& path, const Outcome<std::size_t>& written);
    void showSelected();
    // A path as the system writes it (backslashes on Windows), the store's name with it.
    static QString shownPath(const QString& path);
    QString shownStoreName() const;
    // A failure's message, naming the store as shownStoreName does.
    QString failureText(AuditFailure failure) const;
    // Whether the store can be looked at: not when its name cannot be read, said in the dialog.
    bool storeUsable();
    void showWorking(const QString& doing);
    void startWork(const QString& doing, std::function<BackgroundWork::Delivery()> work);
    void endWork(const QString& outcome);

    Dialogs& dialogs_;
    Clock& clock_;
    AuditOutcome<StoreLocation> location_;
    AuditRecordsModel model_;
    AuditFilter listed_;                // the filter of the records listed
    std::optional<StoreReader> reader_; // while the store can be named
    bool reading_ = false;
    // One page is read at a time; pages wanted meanwhile are asked for again once it has come,
    // if their rows are still in view, so that scrolling far never queues a page per screen.
    bool pageReading_ = false;
    bool pagesWaiting_ = false;
    BackgroundWork work_;
    bool readAgain_ = false; // the filters changed while work ran

    QLabel* store_ = nullptr;
    QLineEdit* deviceFilter_ = nullptr;
    QCheckBox* sinceEnabled_ = nullptr;
    QDateEdit* since_ = nullptr;
    QCheckBox* untilEnabled_ = nullptr;
    QDateEdit* until_ = nullptr;
    QTableView* table_ = nullptr;
    QTextBrowser* details_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* verify_ = nullptr;
    QPushButton* export_ = nullptr;
    QPushButton* close_ = nullptr;
};
