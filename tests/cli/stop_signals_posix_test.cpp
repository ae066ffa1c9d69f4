// kelvane-cli as a process, told to stop in every way POSIX has (Ctrl-C, a service manager's
// SIGTERM, a closed terminal's SIGHUP) and left by the reader of its standard output: a write
// in progress ends as the signals ask and says so, and a closed standard output never stops a
// write or a run log row. The simulated loggers answer at real loggers' pace.
#include "secrets/secret_box.h"
#include "templates/template_file.h"
#include "tests/protocol/qstring_printing.h"
#include "tests/provision/csv_records.h"
#include "tests/support/cli_process.h"
#include "tests/support/file_bytes.h"
#include "tests/support/writable_record.h"

#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>

using namespace std::chrono_literals;

namespace {

// Long enough for a write of every setting and its read-back on a busy machine.
constexpr auto kRunLimit = 120s;

class StopSignals : public ::testing::Test {
  protected:
    StopSignals() {
        SecretBox secrets(folder.filePath("keys"));
        EXPECT_TRUE(saveTemplateFile(folder.filePath("plan.ftpl"), writableRecord(), secrets).ok());
        // The station's password comes from a file: the template's is protected for a key
        // that the program does not have.
        writeBytes(folder.filePath("pw.txt"), "pw\n");
    }

    std::unique_ptr<CliProcess> started(const QStringList& arguments) {
        auto process = std::make_unique<CliProcess>(folder.path());
        process->start(arguments);
        return process;
    }

    QTemporaryDir folder;
};

struct SignalCase {
    const char* what;
    int first;
    int second; // 0: only the first is sent
};

const SignalCase signalCases[] = {
    {"SIGHUP", SIGHUP, 0},
    {"SIGHUP twice", SIGHUP, SIGHUP},
    {"SIGTERM", SIGTERM, 0},
    {"SIGINT then SIGHUP", SIGINT, SIGHUP},
    {"SIGHUP then SIGTERM", SIGHUP, SIGTERM},
};

TEST_F(StopSignals, EveryStopSignalLetsTheWriteEndAsItAsksAndSaySo) {
    // Every case at once, each its own process and simulated logger.
    std::vector<std::unique_ptr<CliProcess>> processes;
    for (std::size_t index = 0; index < std::size(signalCases); ++index) {
        processes.push_back(
            started({"--simulate", "-v", "write", "plan.ftpl", "--pdf-password-file", "pw.txt"}));
    }
    for (std::size_t index = 0; index < processes.size(); ++index) {
        const SignalCase& c = signalCases[index];
        SCOPED_TRACE(c.what);
        CliProcess& process = *processes[index];
        // Two settings are written by then.
        ASSERT_TRUE(process.waitForError("send: AT+SETDSTARTTIME:", kRunLimit));
        process.send(c.first);
        if (c.second != 0) {
            // Signals of one kind sent together count once: the second waits for the first.
            ASSERT_TRUE(process.waitForError("finishing the write in progress", kRunLimit));
            process.send(c.second);
        }
    }
    for (std::size_t index = 0; index < processes.size(); ++index) {
        const SignalCase& c = signalCases[index];
        SCOPED_TRACE(c.what);
        const CliProcess::Ending ending = processes[index]->finish(kRunLimit);

        ASSERT_TRUE(ending.exited) << ending.err.toStdString();
        EXPECT_TRUE(ending.err.contains("finishing the write in progress"))
            << ending.err.toStdString();
        if (c.second == 0) {
            // The write ran to its end and was read back.
            EXPECT_EQ(ending.code, 0) << ending.err.toStdString();
            EXPECT_TRUE(ending.err.contains("send: AT+DEVRESET:")) << ending.err.toStdString();
            EXPECT_TRUE(ending.err.contains("read complete")) << ending.err.toStdString();
        } else {
            EXPECT_EQ(ending.code, 130) << ending.err.toStdString();
            EXPECT_TRUE(ending.err.contains("interrupted after")) << ending.err.toStdString();
            EXPECT_FALSE(ending.err.contains("send: AT+DEVRESET:")) << ending.err.toStdString();
        }
    }
}

// The reader of standard output goes away at once ("| head -1"): every logger is written all
// the same, each row reaches the run log, and the program ends as it would have.
TEST_F(StopSignals, AClosedStandardOutputStopsNoWriteAndNoRow) {
    const struct {
        const char* what;
        QStringList arguments;
        const char* log; // the run log, for provision
    } cases[] = {
        {"write --json", {"--simulate", "write", "plan.ftpl", "--json"}, nullptr},
        {"write --all", {"--simulate=2", "write", "plan.ftpl", "--all"}, nullptr},
        {"provision",
         {"--simulate=2", "provision", "plan.ftpl", "--log", "runs.csv", "--count", "2"},
         "runs.csv"},
        {"provision --json",
         {"--simulate=2", "provision", "plan.ftpl", "--log", "json.csv", "--count", "2", "--json"},
         "json.csv"},
    };
    std::vector<std::unique_ptr<CliProcess>> processes;
    for (const auto& c : cases) {
        QStringList arguments = c.arguments;
        arguments << "--pdf-password-file"
                  << "pw.txt";
        processes.push_back(std::make_unique<CliProcess>(folder.path()));
        processes.back()->startWithOutputClosed(arguments);
    }
    for (std::size_t index = 0; index < processes.size(); ++index) {
        const auto& c = cases[index];
        SCOPED_TRACE(c.what);
        const CliProcess::Ending ending = processes[index]->finish(kRunLimit);

        EXPECT_TRUE(ending.exited) << "ended by a signal: " << ending.err.toStdString();
        EXPECT_EQ(ending.code, 0) << ending.err.toStdString();
        if (c.log != nullptr) {
            const std::optional<std::vector<QStringList>> rows =
                parseCsv(contentOf(folder.filePath(c.log)));
            ASSERT_TRUE(rows.has_value());
            ASSERT_EQ(rows->size(), 3u) << contentOf(folder.filePath(c.log)).toStdString();
            for (std::size_t row = 1; row < rows->size(); ++row) {
                EXPECT_TRUE(rows->at(row).contains("PASS"))
                    << rows->at(row).join(',').toStdString();
            }
        }
    }
}

} // namespace
