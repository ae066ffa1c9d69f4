// The doctor on Windows: the HID interfaces of both ID pairs and the serial ports named like a
// logger, each opened or not, with Windows' own reason and fix, and no udev rule or dialout
// group in the report.
#include "cli/doctor/doctor.h"
#include "cli/exit_codes.h"
#include "link/logger_ids.h"
#include "tests/doctor/fake_access_probe.h"
#include "tests/doctor/fake_serial_ports.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// HID devices that are listed but never opened: the doctor only looks at the list.
class FakeHidDevices final : public HidPlatform {
  public:
    // Tests fill this list directly before run(); enumerate() reads it afresh on each call, so
    // there is no separate setup step.
    std::vector<HidDeviceInfo> listed;

    std::vector<HidDeviceInfo> enumerate(std::uint16_t vendorId, std::uint16_t productId) override {
        std::vector<HidDeviceInfo> matching;
        for (const HidDeviceInfo& info : listed) {
            // Both IDs must match, so a query for one pair leaves out devices of the other. The
            // two-device test below therefore passes only if the doctor asks for both pairs.
            if (info.vendorId == vendorId && info.productId == productId) {
                matching.push_back(info);
            }
        }
        return matching;
    }
    std::unique_ptr<HidPort> open(const HidDeviceInfo& info) override {
        // Throwing instead of returning a port keeps an attempt to open a device from looking like
        // a success.
        throw HidPlatformError(("the doctor must not open " + info.path).toStdString());
    }
};

class WindowsDoctor : public ::testing::Test {
  protected:
    // Splits one device over two fakes that share only the path: the HID list says it exists, the
    // probe says whether it opens. The paths must be equal, because a path unknown to the probe
    // counts as not openable.
    void attachHid(const HidIdPair& pair, const QString& path, bool openable) {
        HidDeviceInfo info;
        info.path = path;
        info.vendorId = pair.vendorId;
        info.productId = pair.productId;
        hid.listed.push_back(info);
        probe.addNode(path, NodeAttributes{}, openable);
    }

    // Returns the exit code and leaves the report in `text`. The stream appends to the string, so
    // a second run needs a string of its own.
    int run(QString& text, bool json) {
        QTextStream out(&text);
        const DoctorEnv env{.serialPlatform = serialPorts, .hidPlatform = &hid};
        return runDoctor(env, probe, out, json);
    }

    FakeHidDevices hid;
    FakeSerialPorts serialPorts;
    FakeAccessProbe probe;
};

// One interface opens and the other is refused, and the exit code is still ExitDone: a single
// usable logger is enough. The refused one must carry its reason in the JSON.
TEST_F(WindowsDoctor, ListsTheInterfacesOfBothPairsAndExplainsTheOneThatDoesNotOpen) {
    attachHid(kFirstHidPair, QStringLiteral("\\\\?\\hid#vid_464d&pid_0402#1"), true);
    attachHid(kSecondHidPair, QStringLiteral("\\\\?\\hid#vid_28e9&pid_0277#2"), false);

    QString json;
    EXPECT_EQ(run(json, true), ExitDone);
    const QJsonObject root = QJsonDocument::fromJson(json.toUtf8()).object();
    const QJsonArray devices = root.value(QStringLiteral("devices")).toArray();
    // Stops here on a wrong count, since the checks below index entries 0 and 1.
    ASSERT_EQ(devices.size(), 2) << json.toStdString();
    EXPECT_EQ(devices[0].toObject().value(QStringLiteral("usbIds")).toString(), "464d:0402");
    EXPECT_TRUE(devices[0].toObject().value(QStringLiteral("canOpen")).toBool());
    const QJsonObject refused = devices[1].toObject();
    EXPECT_EQ(refused.value(QStringLiteral("usbIds")).toString(), "28e9:0277");
    EXPECT_FALSE(refused.value(QStringLiteral("canOpen")).toBool());
    // With an empty `reasons` array, first() gives an undefined value and toString() an empty
    // string, so this check fails without crashing.
    EXPECT_TRUE(refused.value(QStringLiteral("reasons"))
                    .toArray()
                    .first()
                    .toString()
                    .contains(QStringLiteral("another program")));
    // The keys must be absent altogether; a value of false would still fail here.
    EXPECT_FALSE(root.contains(QStringLiteral("udevRuleInstalled")));
    EXPECT_FALSE(root.contains(QStringLiteral("inDialout")));

    QString text;
    // The same devices again as plain text. The exit code was checked above, so only the wording
    // matters here.
    run(text, false);
    EXPECT_FALSE(text.contains(QStringLiteral("udev"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("dialout"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("unplug the logger"))) << text.toStdString();
}

// Neither port is added to the probe, so canReadWrite() is false for both. Only COM7 may reach the
// report; COM1 must be dropped for its name and description, not for its access.
TEST_F(WindowsDoctor, ASerialPortNamedLikeALoggerThatDoesNotOpenIsACannotOpen) {
    serialPorts.listed.push_back({.name = QStringLiteral("COM7"),
                                  .description = QStringLiteral("USB Serial Device"),
                                  .location = QStringLiteral("\\\\.\\COM7")});
    serialPorts.listed.push_back(
        {.name = QStringLiteral("COM1"), .description = QStringLiteral("Communications Port")});
    QString text;
    EXPECT_EQ(run(text, false), ExitCannotOpen);
    EXPECT_TRUE(text.contains(QStringLiteral("COM7"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("COM1"))) << text.toStdString();
}

// Both lists stay empty, which must give ExitNotFound and not ExitCannotOpen.
TEST_F(WindowsDoctor, NothingAttachedPointsToTheCableWithTheIdsDeviceManagerShows) {
    QString text;
    EXPECT_EQ(run(text, false), ExitNotFound);
    EXPECT_TRUE(text.contains(QStringLiteral("VID_464D&PID_0402 or VID_28E9&PID_0277")))
        << text.toStdString();
}

} // namespace
