// kelvane-cli --simulate=2 doctor, as a user runs it: the two simulated loggers are said to be
// simulated and to open, with exit code 0, where the computer's own USB devices would say that
// none is attached (exit 4) or that one cannot be opened (exit 5).
#include "tests/protocol/qstring_printing.h"
#include "tests/support/cli_process.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

constexpr auto kRunLimit = 60s;

CliProcess::Ending doctorOfTwo(const QStringList& options) {
    QTemporaryDir home;
    CliProcess doctor(home.path());
    doctor.start(QStringList{"--simulate=2"} + options + QStringList{"doctor"});
    return doctor.finish(kRunLimit);
}

TEST(SimulatedDoctorProcess, SaysTheLoggersAreSimulatedAndThatEachOpens) {
    const CliProcess::Ending ending = doctorOfTwo({});

    ASSERT_TRUE(ending.exited) << ending.err.toStdString();
    EXPECT_EQ(ending.code, 0) << ending.out.toStdString() << ending.err.toStdString();
    EXPECT_EQ(ending.out, "The loggers are simulated (--simulate): this computer's USB devices "
                          "and serial ports are not examined.\n"
                          "Simulated loggers:\n"
                          "  hid     sim-hid-0  464d:0402  can open\n"
                          "  hid     sim-hid-1  464d:0402  can open\n"
                          "Nothing to fix.\n");
    EXPECT_EQ(ending.err, "");
}

TEST(SimulatedDoctorProcess, JsonIsWellFormedAndSaysSimulated) {
    const CliProcess::Ending ending = doctorOfTwo({"--json"});

    ASSERT_TRUE(ending.exited) << ending.err.toStdString();
    EXPECT_EQ(ending.code, 0) << ending.out.toStdString();
    QJsonParseError error{};
    const QJsonObject doctor = QJsonDocument::fromJson(ending.out.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << ending.out.toStdString();
    EXPECT_TRUE(doctor["ok"].toBool());
    EXPECT_TRUE(doctor["simulated"].toBool());
    const QJsonArray devices = doctor["devices"].toArray();
    ASSERT_EQ(devices.size(), 2);
    for (const QJsonValue& device : devices) {
        EXPECT_TRUE(device["canOpen"].toBool()) << device["node"].toString().toStdString();
    }
}

} // namespace
