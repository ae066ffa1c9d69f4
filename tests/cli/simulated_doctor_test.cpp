// Under --simulate the doctor says that the loggers are simulated and examines the simulated
// ones: it opens each as a command would, and gives the same words and exit code on every
// system (this program runs on Linux and, under wine, on Windows).
#include "tests/cli/cli_runner.h"
#include "tests/protocol/qstring_printing.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// The opening line every run must print, whether the loggers open, fail to open or are not there.
const QString simulatedLine = QStringLiteral(
    "The loggers are simulated (--simulate): this computer's USB devices and serial ports are "
    "not examined.\n");

// The exit code follows the best result: 0 as soon as one simulated logger opens, 5 when there are
// loggers but none opens, and 4 when there is none.
TEST(SimulatedDoctor, ExaminesTheSimulatedLoggersAlikeOnEverySystem) {
    const struct {
        const char* what;
        std::function<void(SimulatorDesk&)> plug;
        int code;
        // The complete expected output. When it is empty, only the first line, the exit code and
        // the foreign words are checked.
        QString out;
    } cases[] = {
        {"every simulated logger opens",
         [](SimulatorDesk& bench) {
             // HID loggers are numbered in the order they are plugged in, so this one becomes
             // sim-hid-0 and the next sim-hid-1. Serial loggers keep the name given here.
             bench.plugHid();
             bench.plugHid(kSecondHidPair);
             bench.plugSerial(QStringLiteral("ttyACM0"));
             bench.addPort(QStringLiteral("ttyS0"), QStringLiteral("Modem")); // no logger's
         },
         0,
         simulatedLine + "Simulated loggers:\n"
                         "  hid     sim-hid-0  464d:0402  can open\n"
                         "  hid     sim-hid-1  28e9:0277  can open\n"
                         "  serial  ttyACM0    -          can open\n"
                         "Nothing to fix.\n"},
        {"one of two does not open",
         [](SimulatorDesk& bench) {
             // The logger that fails is listed with its reason, but the serial one opens, so the
             // exit code stays 0 and no fix is offered.
             bench.plugHid(kFirstHidPair, {}, SimulatedHidOptions{.failsToOpen = true});
             bench.plugSerial(QStringLiteral("ttyACM0"));
         },
         0,
         simulatedLine + "Simulated loggers:\n"
                         "  hid     sim-hid-0  464d:0402  cannot open\n"
                         "      - the simulation did not open it: cannot open sim-hid-0\n"
                         "  serial  ttyACM0    -          can open\n"
                         "Nothing to fix.\n"},
        {"none opens",
         [](SimulatorDesk& bench) {
             // The only logger refuses to open, which turns the exit code from 0 into 5.
             bench.plugSerial(QStringLiteral("ttyACM0"), QStringLiteral("USB Serial Device"), {},
                              SimulatedPortOptions{.refusesToOpen = true});
         },
         5, QString()},
        {"none has arrived", [](SimulatorDesk&) {}, 4,
         simulatedLine + "No simulated logger is attached yet.\nNothing to fix.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new desk for each case, so that the numbering starts again at sim-hid-0 and no logger
        // of an earlier case is listed.
        SimulatorDesk bench;
        c.plug(bench);
        CliRunner cli{bench};

        const CliRunner::Result result = cli.run({"--simulate", "doctor"});

        EXPECT_EQ(result.code, c.code) << result.out.toStdString();
        EXPECT_TRUE(result.out.startsWith(simulatedLine)) << result.out.toStdString();
        if (!c.out.isEmpty()) {
            EXPECT_EQ(result.out, c.out);
        }
        // Nothing of the computer's own devices: no udev rule, no dialout group, no Windows.
        for (const char* foreign : {"udev", "dialout", "Windows", "USB cable", "another program"}) {
            // These words belong to the advice for real devices. Finding one would mean that the
            // computer's own devices were examined or explained.
            EXPECT_FALSE(result.out.contains(foreign)) << foreign << " in\n"
                                                       << result.out.toStdString();
        }
        EXPECT_EQ(result.err, "");
    }
}

TEST(SimulatedDoctor, JsonSaysTheLoggersAreSimulated) {
    SimulatorDesk bench;
    bench.plugHid();
    // This logger has the same USB IDs as the one before it, so only the node name, sim-hid-0 or
    // sim-hid-1, tells them apart.
    bench.plugHid(kFirstHidPair, {}, SimulatedHidOptions{.failsToOpen = true});
    CliRunner cli{bench};

    const CliRunner::Result result = cli.run({"--simulate", "--json", "doctor"});

    // One of the two loggers opens, which is enough for exit code 0 and for "ok" to be true.
    EXPECT_EQ(result.code, 0);
    QJsonParseError error{};
    const QJsonObject doctor = QJsonDocument::fromJson(result.out.toUtf8(), &error).object();
    // The test stops here if the output does not parse. The object would then be empty, and the
    // checks below that a key is absent would pass without meaning anything.
    ASSERT_EQ(error.error, QJsonParseError::NoError) << result.out.toStdString();
    EXPECT_EQ(doctor["command"].toString(), "doctor");
    EXPECT_TRUE(doctor["ok"].toBool());
    EXPECT_TRUE(doctor["simulated"].toBool());
    // The keys about the udev rule and the dialout group must be absent, not false: false would
    // read as a finding about this computer.
    EXPECT_FALSE(doctor.contains("udevRuleInstalled"));
    EXPECT_FALSE(doctor.contains("inDialout"));
    EXPECT_EQ(doctor["fixes"].toArray(), QJsonArray());
    const QJsonArray devices = doctor["devices"].toArray();
    // Stops the test before the entries are read by index.
    ASSERT_EQ(devices.size(), 2);
    EXPECT_EQ(devices[0]["node"].toString(), "sim-hid-0");
    EXPECT_EQ(devices[0]["usbIds"].toString(), "464d:0402");
    EXPECT_TRUE(devices[0]["canOpen"].toBool());
    EXPECT_EQ(devices[0]["reasons"].toArray(), QJsonArray());
    EXPECT_EQ(devices[1]["node"].toString(), "sim-hid-1");
    EXPECT_FALSE(devices[1]["canOpen"].toBool());
    EXPECT_EQ(devices[1]["reasons"].toArray(),
              QJsonArray({"the simulation did not open it: cannot open sim-hid-1"}));
}

} // namespace
