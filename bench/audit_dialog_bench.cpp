// The window's "Audit trail…" dialog over a store of 100,000 records: the resident memory it
// takes over the window's own once open, after a few filter changes and a reopen, and after it
// closes (goal: under 150 MB); the time it takes to open (goal: under 1 s) and to filter (goal:
// under 0.3 s). Not a test; runs offscreen unless QT_QPA_PLATFORM says otherwise:
//   kelvane_audit_dialog_bench [RECORDS]      (default 100000)
#include "app/audit/audit_trail_dialog.h"
#include "app/main_dlg.h"
#include "audit/audit_trail.h"
#include "audit/station_identity.h"
#include "bench/audit_filling.h"
#include "bench/peak_memory.h"
#include "link/connection_manager.h"
#include "seams/clock.h"
#include "seams/dialogs.h"
#include "seams/trace.h"
#include "secrets/secret_box.h"
#include "settings/settings_record.h"
#include "sim/simulator_desk.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QEventLoop>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clocked = std::chrono::steady_clock;

double secondsSince(Clocked::time_point start) {
    return std::chrono::duration<double>(Clocked::now() - start).count();
}

// The dialog asks nothing during the measurement.
class NoDialogs final : public Dialogs {
  public:
    void showInfo(const QString&, const QString&) override {}
    void showError(const QString&, const QString&) override {}
    void showErrorWithDetails(const QString&, const QString&, const QString&) override {}
    bool askYesNo(const QString&, const QString&, DefaultAnswer) override { return false; }
    std::optional<int> askChoice(const QString&, const QString&, const QStringList&, int) override {
        return std::nullopt;
    }
    std::optional<QString> askText(const QString&, const QString&) override { return std::nullopt; }
    QString askOpenFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    QString askSaveFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
};

// Fills the store at `path` with `wanted` records of one station, in a process of its own so
// that what the filling leaves in the allocator is not counted.
bool makeStore(const QString& path, const QString& keyFolder, qint64 wanted) {
    const QString done = path + QStringLiteral(".filled");
    runInChildProcess([&] {
        int argc = 1;
        char name[] = "fill";
        char* argv[] = {name, nullptr};
        QCoreApplication application(argc, argv);
        SystemClock clock;
        const StationIdentity station = thisStation(QStringLiteral("bench"));
        const StoreLocation location = StoreLocation::sqliteFile(path);
        auto trail = AuditTrail::open(location, station, clock,
                                      AuditTrail::Options{keyFolder, std::chrono::seconds(5)});
        if (!trail) {
            std::fprintf(stderr, "%s\n", qPrintable(trail.failure().message()));
            return;
        }
        const AuditEntry first = benchEntry(0);
        auto begun = (*trail)->begin(first);
        if (!begun || !(*trail)->end(*begun, benchEnd(first.settingsSent))) {
            std::fprintf(stderr, "the trail refused its first record\n");
            return;
        }
        auto filler = SqlConnection::open(location, std::chrono::seconds(30));
        if (filler && fillTo(**filler, (*trail)->key(), station, wanted)) {
            QFile(done).open(QIODevice::WriteOnly);
        }
    });
    return QFile::exists(done);
}

// Lets the window paint and its queued calls run for a moment.
void settle(int milliseconds = 200) {
    QTimer::singleShot(milliseconds, [] { QCoreApplication::exit(0); });
    QApplication::exec();
}

// Waits until the dialog's read has ended; the seconds it took since `start`.
double waitForRead(AuditTrailDialog& dialog, Clocked::time_point start) {
    if (dialog.busy()) {
        QEventLoop loop;
        QObject::connect(&dialog, &AuditTrailDialog::workEnded, &loop, &QEventLoop::quit);
        loop.exec();
    }
    QApplication::processEvents(); // the table paints its rows and asks for their page
    return secondsSince(start);
}

template <class Control> Control& part(AuditTrailDialog& dialog, const char* name) {
    return *dialog.findChild<Control*>(QString::fromLatin1(name));
}

double megabytesOver(long baseKib) {
    return static_cast<double>(residentKib() - baseKib) / 1024.0;
}

// Scrolls the table to the middle and to the end, each page read as the view asks for it.
void scrollThrough(AuditTrailDialog& dialog) {
    QScrollBar* bar = part<QTableView>(dialog, "auditRecords").verticalScrollBar();
    for (const int at : {bar->maximum() / 2, bar->maximum(), 0}) {
        bar->setValue(at);
        settle(100);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const qint64 wanted = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    QTemporaryDir folder;
    const QString store = folder.filePath(QStringLiteral("audit.sqlite"));
    const QString keys = folder.filePath(QStringLiteral("keys"));
    const Clocked::time_point fillStart = Clocked::now();
    if (!makeStore(store, keys, wanted)) {
        std::fprintf(stderr, "could not fill the store to %lld records\n",
                     static_cast<long long>(wanted));
        return 1;
    }
    std::printf("store of %lld records made in %.1f s\n", static_cast<long long>(wanted),
                secondsSince(fillStart));

    QApplication application(argc, argv);
    SETTINGDATA settingData;
    QString deviceMode;
    SystemClock clock;
    NoDialogs dialogs;
    Trace trace([](const QString&) {});
    SimulatorDesk bench;
    ConnectionManager link(bench.hid(), bench.serial(), clock, trace);
    SecretBox secrets;
    const WindowAudit audit{store, keys, false};
    MainDlg window(
        AppContext{settingData, deviceMode, clock, dialogs, trace, link, secrets, audit});
    window.present(MainDlg::windowSize);
    settle(500);
    const long windowKib = residentKib();
    QAction* menuEntry = window.rootDlg->findChild<QAction*>(QStringLiteral("actionAuditTrail"));

    Clocked::time_point start = Clocked::now();
    menuEntry->trigger();
    auto* dialog = window.rootDlg->findChild<AuditTrailDialog*>();
    const double openSeconds = waitForRead(*dialog, start);
    settle();
    const double afterOpen = megabytesOver(windowKib);

    // Filter changes: one logger, a month, a day, back to every record.
    std::vector<double> filterSeconds;
    const auto filtered = [&](const std::function<void()>& change) {
        const Clocked::time_point at = Clocked::now();
        change();
        filterSeconds.push_back(waitForRead(*dialog, at));
        settle(50);
    };
    auto& device = part<QLineEdit>(*dialog, "auditDeviceFilter");
    auto& sinceOn = part<QCheckBox>(*dialog, "auditSinceEnabled");
    auto& untilOn = part<QCheckBox>(*dialog, "auditUntilEnabled");
    auto& since = part<QDateEdit>(*dialog, "auditSince");
    auto& until = part<QDateEdit>(*dialog, "auditUntil");
    since.setDate(QDate(2026, 3, 1));
    until.setDate(QDate(2026, 3, 31));
    filtered([&] { device.setText(QStringLiteral("QV0042")); });
    filtered([&] { device.clear(); });
    filtered([&] { sinceOn.setChecked(true); });
    filtered([&] { untilOn.setChecked(true); });
    filtered([&] { since.setDate(QDate(2026, 3, 31)); });
    filtered([&] { sinceOn.setChecked(false); });
    filtered([&] { untilOn.setChecked(false); });
    scrollThrough(*dialog);
    const double afterFilters = megabytesOver(windowKib);
    const std::size_t held = dialog->records().heldRecords();
    const std::size_t listed = dialog->shownSequences().size();

    dialog->close();
    settle();
    start = Clocked::now();
    menuEntry->trigger();
    const double reopenSeconds = waitForRead(*dialog, start);
    scrollThrough(*dialog);
    const double afterReopen = megabytesOver(windowKib);

    dialog->close();
    settle(500);
    const double afterClose = megabytesOver(windowKib);

    double slowest = 0;
    double total = 0;
    for (const double seconds : filterSeconds) {
        slowest = std::max(slowest, seconds);
        total += seconds;
    }
    std::printf("platform: %s; the window alone: %.1f MB resident\n",
                qPrintable(QGuiApplication::platformName()), static_cast<double>(windowKib) / 1024);
    std::printf("resident over the window's own: %.1f MB open, %.1f MB after %zu filter changes "
                "and scrolling, %.1f MB after a reopen, %.1f MB after closing (goal: under "
                "150 MB)\n",
                afterOpen, afterFilters, filterSeconds.size(), afterReopen, afterClose);
    std::printf("records held by the table after scrolling: %zu of %zu listed\n", held, listed);
    std::printf("open: %.3f s, reopen: %.3f s (goal: under 1 s)\n", openSeconds, reopenSeconds);
    std::printf("filter: %.3f s on average, %.3f s at worst (goal: under 0.3 s)\n",
                total / static_cast<double>(filterSeconds.size()), slowest);
    return 0;
}
