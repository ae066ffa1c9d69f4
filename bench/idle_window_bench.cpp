// What the idle window costs: the processor time the program uses while the window stands
// open with its ticking clock and nobody touches it, beside a bare window of the same size.
// Prints the share of one core for each; not a test.
//
//     kelvane_idle_window_bench [SECONDS]     (default 30 for each window)
//
// Run it on the display the window will use (under Xvfb: xvfb-run -a kelvane_idle_window_bench).
#include "app/main_dlg.h"
#include "link/connection_manager.h"
#include "seams/clock.h"
#include "seams/dialogs.h"
#include "seams/trace.h"
#include "secrets/secret_box.h"
#include "settings/settings_record.h"
#include "sim/simulator_desk.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace {

// Boxes are never shown while idle; any that were would end the measurement's meaning.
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

double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct IdleCost {
    double shareOfOneCore = 0.0; // percent
    double wakeUpsPerSecond = 0.0;
};

// Runs the event loop for a settling second, then measures `seconds` of idle time.
IdleCost idleCost(int seconds) {
    QTimer::singleShot(1000, [] { QCoreApplication::exit(0); });
    QApplication::exec();
    int wakeUps = 0;
    const QMetaObject::Connection counting =
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake,
                         [&wakeUps] { ++wakeUps; });
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = processorSeconds();
    QTimer::singleShot(seconds * 1000, [] { QCoreApplication::exit(0); });
    QApplication::exec();
    const double cpu = processorSeconds() - cpuStart;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    QObject::disconnect(counting);
    return {100.0 * cpu / wall, wakeUps / wall};
}

void print(const char* what, const IdleCost& cost) {
    std::printf("%s: %.3f %% of one core, %.2f event-loop wake-ups per second\n", what,
                cost.shareOfOneCore, cost.wakeUpsPerSecond);
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;

    IdleCost bare;
    {
        QWidget window;
        window.setFixedSize(MainDlg::windowSize);
        window.show();
        bare = idleCost(seconds);
    }

    SETTINGDATA settingData;
    QString deviceMode;
    SystemClock clock;
    NoDialogs dialogs;
    Trace trace([](const QString&) {});
    SimulatorDesk bench; // no logger plugged in: nothing on the link side runs while idle
    ConnectionManager link(bench.hid(), bench.serial(), clock, trace);
    SecretBox secrets;
    const QTemporaryDir auditFolder;
    const WindowAudit audit{auditFolder.filePath(QStringLiteral("audit.sqlite")),
                            auditFolder.filePath(QStringLiteral("station-key")), false};
    MainDlg mainDlg(
        AppContext{settingData, deviceMode, clock, dialogs, trace, link, secrets, audit});
    mainDlg.present(MainDlg::windowSize);
    const IdleCost tool = idleCost(seconds);

    std::printf("platform: %s, %d s idle each\n", qPrintable(QGuiApplication::platformName()),
                seconds);
    const QByteArray bareName = QStringLiteral("bare %1x%2 window")
                                    .arg(MainDlg::windowSize.width())
                                    .arg(MainDlg::windowSize.height())
                                    .toUtf8();
    print(bareName.constData(), bare);
    print("tool window with its clock", tool);
    return 0;
}
