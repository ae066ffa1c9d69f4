// write --all against 1, 4 and 16 simulated loggers on the real clock: the wall time of each,
// the ratio 16 to 1 (the goal is at most 1.25 on two cores), and the tool's own time per
// logger above the fixed waits the protocol makes it take.
#include "backend/device_backend.h"
#include "cli/cli_app.h"
#include "seams/clock.h"
#include "secrets/secret_box.h"
#include "templates/template_file.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTextStream>
#include <atomic>
#include <chrono>
#include <cstdio>

namespace {

// The run's own clock, counting every wait asked of it.
class CountingClock final : public Clock {
  public:
    explicit CountingClock(Clock& base) : base_(base) {}
    QDateTime nowUtc() const override { return base_.nowUtc(); }
    QDateTime nowLocal() const override { return base_.nowLocal(); }
    void sleep(std::chrono::milliseconds duration) override {
        // Atomic, so that threads sharing this clock can add at the same time. Overlapping waits
        // count in full: 16 loggers waiting 2 s side by side add 32 s.
        waited_ += duration.count();
        base_.sleep(duration);
    }
    // Passed on, as the base clock would otherwise not learn of the run's threads.
    void threadStarts() override { base_.threadStarts(); }
    void threadRuns() override { base_.threadRuns(); }
    void threadEnds() override { base_.threadEnds(); }
    long long waitedMs() const { return waited_.load(); }

  private:
    Clock& base_;
    std::atomic<long long> waited_{0};
};

// Gives the wrapped backend's devices but a counting clock of its own, so that waits asked of the
// backend's clock are counted. The sum reaches `waits` only in the destructor: the counter must
// outlive the backend and is complete only once the backend is gone.
class CountingBackend final : public DeviceBackend {
  public:
    // The clock comes from base_, since the move has emptied `base`. This relies on base_ being
    // declared before clock_.
    CountingBackend(std::unique_ptr<DeviceBackend> base, std::atomic<long long>& waits)
        : base_(std::move(base)), clock_(base_->clock()), waits_(waits) {}
    ~CountingBackend() override { waits_ += clock_.waitedMs(); }
    HidPlatform& hid() override { return base_->hid(); }
    SerialPlatform& serial() override { return base_->serial(); }
    Clock& clock() override { return clock_; }

  private:
    std::unique_ptr<DeviceBackend> base_;
    CountingClock clock_;
    std::atomic<long long>& waits_;
};

// The figures of one run, both times in seconds.
struct Run {
    double seconds = 0;
    double waitsPerLogger = 0;
    int exitCode = 0;
};

// Runs the whole tool within this process. Its output goes to strings that are then dropped, so
// the table stays readable and the time holds no terminal output.
Run writeAll(int loggers, const QString& templatePath, SecretBox& secrets) {
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    std::atomic<long long> waits{0};
    const auto start = std::chrono::steady_clock::now();
    const int code = runCli(
        {"kelvane-cli", QStringLiteral("--simulate=%1").arg(loggers), "write", templatePath,
         "--all"},
        CliIo{outStream, errStream},
        [&waits](const BackendRequest& request) {
            return std::make_unique<CountingBackend>(makeBackend(request), waits);
        },
        secrets);
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    // Reading the sum here relies on runCli() having destroyed the backend before it returned.
    // Milliseconds become seconds and are shared out: 48,000 ms over 16 loggers is 3 s each.
    return {wall.count(), static_cast<double>(waits.load()) / 1000.0 / loggers, code};
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QTemporaryDir folder;
    SecretBox secrets(folder.path());
    SETTINGDATA record;
    record.recordInterval = 5;
    record.h1temp = 250;
    const QString templatePath = folder.filePath("bench.ftpl");
    if (!saveTemplateFile(templatePath, record, secrets).ok()) {
        std::fprintf(stderr, "cannot write the template\n");
        return 1;
    }

    std::printf("write --all, simulated loggers on the real clock (read, write, read back)\n");
    std::printf("%8s %10s %14s %8s\n", "loggers", "wall [s]", "waits/logger", "exit");
    double single = 0;
    double singleWaits = 0;
    double sixteen = 0;
    for (const int loggers : {1, 4, 16}) {
        const Run run = writeAll(loggers, templatePath, secrets);
        // A run that fails still has a wall time, so the exit code stands beside it.
        std::printf("%8d %10.2f %13.2fs %8d\n", loggers, run.seconds, run.waitsPerLogger,
                    run.exitCode);
        if (loggers == 1) {
            single = run.seconds;
            singleWaits = run.waitsPerLogger;
        } else if (loggers == 16) {
            sixteen = run.seconds;
        }
    }
    // Needs both the run with 1 logger and the run with 16 in the list above.
    std::printf("ratio 16 to 1: %.3f (goal: at most 1.25)\n", sixteen / single);
    // Taken from the run with a single logger, where no other logger's waits overlap: 12.5 s of
    // wall time with 12 s of waits leaves 0.5 s.
    std::printf("tool's own time per logger above the fixed waits: %.3f s (%.2f s of waits)\n",
                single - singleWaits, singleWaits);
    return 0;
}
