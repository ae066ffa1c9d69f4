// What the idle window costs: the processor time the program uses while the window stands
// open with its ticking clock and nobody touches it, beside a bare window of the same size.
// Prints the share of one core for each; not a test.
//
//     kelvane_idle_window_bench [SECONDS]     (default 30 for each window)
//
// Run it on the display the window will use (under Xvfb: xvfb-run -a kelvane_idle_window_bench).
#include "app/main_dlg.h"
#include "config/secret_box.h"
#include "config/settings_record.h"
#include "link/connection_manager.h"
#include "seams/clock.h"
#include "seams/dialogs.h"
#include "seams/trace.h"
#include "sim/logger_bench.h"

#include <QApplication>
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
    bool askYesNo(const QString&, const QString&) override { return false; }
    QString askOpenFileName(QWidget*, const QString&, const QString&) override { return {}; }
    QString askSaveFileName(QWidget*, const QString&, const QString&) override { return {}; }
};

double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs the event loop for a settling second, then measures `seconds` of idle time.
double idleShareOfOneCore(int seconds) {
    QTimer::singleShot(1000, [] { QCoreApplication::exit(0); });
    QApplication::exec();
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = processorSeconds();
    QTimer::singleShot(seconds * 1000, [] { QCoreApplication::exit(0); });
    QApplication::exec();
    const double cpu = processorSeconds() - cpuStart;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return 100.0 * cpu / wall;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;

    double bare = 0.0;
    {
        QWidget window;
        window.setFixedSize(MainDlg::windowSize);
        window.show();
        bare = idleShareOfOneCore(seconds);
    }

    SETTINGDATA settingData;
    QString deviceMode;
    SystemClock clock;
    NoDialogs dialogs;
    Trace trace([](const QString&) {});
    LoggerBench bench; // no logger plugged in: nothing on the link side runs while idle
    ConnectionManager link(bench.hid(), bench.serial(), clock, trace);
    SecretBox secrets;
    MainDlg mainDlg(AppContext{settingData, deviceMode, clock, dialogs, trace, link, secrets});
    mainDlg.present(MainDlg::windowSize);
    const double tool = idleShareOfOneCore(seconds);

    std::printf("platform: %s, %d s idle each\n", qPrintable(QGuiApplication::platformName()),
                seconds);
    std::printf("bare %dx%d window: %.3f %% of one core\n", MainDlg::windowSize.width(),
                MainDlg::windowSize.height(), bare);
    std::printf("tool window with its clock: %.3f %% of one core\n", tool);
    return 0;
}
