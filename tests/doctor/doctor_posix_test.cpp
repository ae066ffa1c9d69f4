/*
 * Runs the doctor against a made-up sysfs tree, a list of serial ports and an access probe, so
 * that its findings do not depend on the computer the tests run on. A test plugs loggers into the
 * fakes, tells the probe who owns each node and whether it opens, and then checks the exit code
 * with the text or the JSON. The node path returned by the fake sysfs is what links the two: a
 * listed node that the probe was never told about counts as missing. The fakes belong to the
 * fixture, so each test starts with nothing attached.
 */
#include "cli/doctor/doctor.h"
#include "cli/exit_codes.h"
#include "tests/doctor/fake_access_probe.h"
#include "tests/doctor/fake_serial_ports.h"
#include "tests/doctor/fake_sysfs.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The commands are looked for word for word, since a user is meant to copy them into a shell.
const QString kInstallRule =
    QStringLiteral("sudo install -m 0644 packaging/udev/70-kelvane-logger.rules "
                   "/etc/udev/rules.d/70-kelvane-logger.rules");
// Both halves are needed: the first makes udev read its rule files again, the second applies them
// to devices that are already present.
const QString kReloadRules = QStringLiteral("sudo udevadm control --reload-rules && "
                                            "sudo udevadm trigger");
// $USER stays unexpanded in the text, so that the user's own shell fills it in. The -a matters:
// without it, usermod -G would replace the user's other supplementary groups.
const QString kJoinDialout = QStringLiteral("sudo usermod -aG dialout \"$USER\"");
const QString kReplug = QStringLiteral("unplug the logger and plug it in again");

// Mode 0600 gives the group nothing, so no group membership could open such a node.
const NodeAttributes kRootOnly{.owner = QStringLiteral("root"),
                               .group = QStringLiteral("root"),
                               .mode = QStringLiteral("0600")};
// Mode 0660 lets the group read and write, so being in dialout is all that a user needs here.
const NodeAttributes kDialoutPort{.owner = QStringLiteral("root"),
                                  .group = QStringLiteral("dialout"),
                                  .mode = QStringLiteral("0660")};

// Looks for the needle inside each text, because reasons and fixes may carry more words around it.
bool anyContains(const QStringList& texts, const QString& needle) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const QString& text) { return text.contains(needle); });
}

// A value that is missing or is no array gives an empty list, so a check for an expected text
// fails instead of crashing.
QStringList stringsOf(const QJsonValue& array) {
    QStringList texts;
    for (const QJsonValue& value : array.toArray()) {
        texts.append(value.toString());
    }
    return texts;
}

class Doctor : public ::testing::Test {
  protected:
    struct Result {
        int exitCode;
        QString text;
    };

    // Can be called more than once in a test. Every call examines the same fakes, so the text, the
    // JSON and the exit code can be compared for one set of devices.
    Result run(bool json = false) {
        QString text;
        QTextStream out(&text);
        const DoctorEnv env{.sysRoot = sysfs.root(), .serialPlatform = serialPorts};
        const int exitCode = runDoctor(env, probe, out, json);
        return {exitCode, text};
    }

    // Uses EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a
    // function that returns one. After a parse failure the caller gets an empty object.
    QJsonObject runJson() {
        const Result result = run(true);
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(result.text.toUtf8(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << result.text.toStdString();
        EXPECT_TRUE(document.isObject());
        return document.object();
    }

    QJsonObject onlyDevice() {
        const QJsonObject root = runJson();
        const QJsonArray devices = root.value(QStringLiteral("devices")).toArray();
        EXPECT_EQ(devices.size(), 1);
        // With no device the result is an empty object, so the caller's checks fail one by one and
        // nothing is read past the end of the array.
        return devices.isEmpty() ? QJsonObject{} : devices.first().toObject();
    }

    // A logger on USB port 1-2 with one hidraw node, hidraw3.
    QString plugHidLogger() {
        // The port name 1-2 is what ties the hidraw node to the device and so to its USB IDs.
        sysfs.addUsbDevice(QStringLiteral("1-2"), QStringLiteral("464d"), QStringLiteral("0402"));
        sysfs.addHidraw(QStringLiteral("1-2"), QStringLiteral("0003:464D:0402.0005"),
                        QStringLiteral("hidraw3"));
        // The node is not yet known to the probe. The caller adds it with an owner and a mode, or
        // leaves it out to have a node that is listed but missing.
        return sysfs.devNode(QStringLiteral("hidraw3"));
    }

    // A logger on USB port 1-3 that shows itself as a serial port, ttyACM0.
    QString plugSerialLogger() {
        sysfs.addUsbDevice(QStringLiteral("1-3"), QStringLiteral("28e9"), QStringLiteral("0277"));
        sysfs.addTty(QStringLiteral("1-3"), QStringLiteral("ttyACM0"));
        // The port is listed here as well as in sysfs, so the doctor has to recognise the two
        // entries as one node.
        serialPorts.listed.push_back(
            {.name = QStringLiteral("ttyACM0"), .description = QStringLiteral("GD32 Virtual COM")});
        return sysfs.devNode(QStringLiteral("ttyACM0"));
    }

    FakeSysfs sysfs;
    FakeSerialPorts serialPorts;
    FakeAccessProbe probe;
};

// A foreign USB device and a foreign serial port are attached. Neither has a logger's IDs or
// description, so the result is "not found" and not "cannot open".
TEST_F(Doctor, NothingAttachedSaysSoAndPointsToLsusb) {
    sysfs.addUsbDevice(QStringLiteral("1-3"), QStringLiteral("046d"), QStringLiteral("c52b"));
    serialPorts.listed.push_back(
        {.name = QStringLiteral("ttyACM5"), .description = QStringLiteral("Other Board")});

    const Result result = run();

    EXPECT_EQ(result.exitCode, ExitNotFound);
    EXPECT_TRUE(result.text.contains(
        QStringLiteral("No USB device with the logger's IDs (464d:0402 or 28e9:0277)")))
        << result.text.toStdString();
    EXPECT_TRUE(result.text.contains(QStringLiteral("lsusb should show 464d:0402 or 28e9:0277")));
}

// The explanation has three parts: the node's rights, how this user stands to them, and the rule
// that is not installed. The fixes follow from the last of these.
TEST_F(Doctor, AHidrawNodeOnlyRootMayOpenIsExplainedWithTheRuleToInstall) {
    probe.addNode(plugHidLogger(), kRootOnly, false);

    const Result result = run();

    EXPECT_EQ(result.exitCode, ExitCannotOpen);
    const QString text = result.text;
    EXPECT_TRUE(text.contains(QStringLiteral("cannot open (owner root, group root, mode 0600)")))
        << text.toStdString();
    EXPECT_TRUE(
        text.contains(QStringLiteral("this user (bob) is neither the owner nor in group root")));
    EXPECT_TRUE(
        text.contains(QStringLiteral("the udev rule 70-kelvane-logger.rules is not installed")));
    EXPECT_TRUE(text.contains(QStringLiteral("udev rule:  not installed")));
    EXPECT_TRUE(text.contains(kInstallRule));
    EXPECT_TRUE(text.contains(kReloadRules));
    EXPECT_TRUE(text.contains(kReplug));
    // The hidraw node needs no group membership.
    EXPECT_FALSE(text.contains(kJoinDialout));
    // In the order to carry them out.
    EXPECT_LT(text.indexOf(kInstallRule), text.indexOf(kReloadRules));
    // Plugging in again has to come after the reload: the node is then made anew, with the new
    // rule in force.
    EXPECT_LT(text.indexOf(kReloadRules), text.indexOf(kReplug));
}

// The user is in the node's group, but mode 0640 lets the group only read. The logger needs
// reading and writing, so the reason must name the missing permission and not the membership.
TEST_F(Doctor, ANodeOfItsOwnGroupWithoutGroupWriteIsNotBlamedOnMembership) {
    probe.groups.append(QStringLiteral("plugdev"));
    probe.addNode(plugHidLogger(),
                  {.owner = QStringLiteral("root"),
                   .group = QStringLiteral("plugdev"),
                   .mode = QStringLiteral("0640")},
                  false);

    const QJsonObject device = onlyDevice();

    const QStringList reasons = stringsOf(device.value(QStringLiteral("reasons")));
    EXPECT_TRUE(
        anyContains(reasons, QStringLiteral("group plugdev (this user is a member) has no read and "
                                            "write permission")))
        << reasons.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(anyContains(reasons, QStringLiteral("neither the owner")));
}

struct RuleFolderCase {
    // Relative to the root of the fake sysfs, without a slash in front, because it is joined
    // directly to a root that ends in one.
    const char* folder;
};

class DoctorWithInstalledRule : public Doctor,
                                public ::testing::WithParamInterface<RuleFolderCase> {};

// The rule is there and the node still does not open, so installing it again would not help. The
// uaccess tag gives rights to the user logged in at the computer's own seat, hence the advice to
// log in there.
TEST_P(DoctorWithInstalledRule, FindsTheRuleAndPointsToTheSeatInsteadOfInstallingIt) {
    const QString folder = QString::fromLatin1(GetParam().folder);
    sysfs.installUdevRule(folder);
    probe.addNode(plugHidLogger(), kRootOnly, false);

    const QJsonObject root = runJson();

    EXPECT_TRUE(root.value(QStringLiteral("udevRuleInstalled")).toBool());
    const QStringList fixes = stringsOf(root.value(QStringLiteral("fixes")));
    EXPECT_FALSE(anyContains(fixes, kInstallRule));
    EXPECT_TRUE(anyContains(fixes, kReloadRules));
    EXPECT_TRUE(anyContains(fixes, QStringLiteral("log in at the computer itself")));
    const QJsonObject device = root.value(QStringLiteral("devices")).toArray().first().toObject();
    const QStringList reasons = stringsOf(device.value(QStringLiteral("reasons")));
    // The reason names the file that was found with its full path, so that the user can tell which
    // of the folders holds it.
    EXPECT_TRUE(
        anyContains(reasons, sysfs.root() + folder + QStringLiteral("/70-kelvane-logger.rules")));
    EXPECT_TRUE(anyContains(reasons, QStringLiteral("uaccess")));
}

INSTANTIATE_TEST_SUITE_P(EveryRuleFolder, DoctorWithInstalledRule,
                         ::testing::Values(RuleFolderCase{"etc/udev/rules.d"},
                                           RuleFolderCase{"usr/lib/udev/rules.d"},
                                           RuleFolderCase{"lib/udev/rules.d"},
                                           RuleFolderCase{"usr/local/lib/udev/rules.d"}));

// The rule is recognised by its file name: another file in the right folder does not count as
// installed.
TEST_F(Doctor, ARuleWithAnotherNameIsNotTheLoggersRule) {
    QDir(sysfs.root()).mkpath(QStringLiteral("etc/udev/rules.d"));
    QFile other(sysfs.root() + QStringLiteral("etc/udev/rules.d/70-other.rules"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    probe.addNode(plugHidLogger(), kRootOnly, false);

    EXPECT_FALSE(runJson().value(QStringLiteral("udevRuleInstalled")).toBool());
}

// The mode and owner would shut this user out, but the probe says that the node opens. The result
// of the attempt decides, and the rights serve only to explain a failure.
TEST_F(Doctor, AnOpenableLoggerIsAllFine) {
    probe.addNode(plugHidLogger(),
                  {.owner = QStringLiteral("root"),
                   .group = QStringLiteral("root"),
                   .mode = QStringLiteral("0600")},
                  true);

    const Result result = run();

    EXPECT_EQ(result.exitCode, ExitDone);
    EXPECT_TRUE(result.text.contains(QStringLiteral("can open (owner root")))
        << result.text.toStdString();
    EXPECT_TRUE(result.text.contains(QStringLiteral("Nothing to fix.")));
}

// The exit code reports success as soon as one node opens, even with a second node that does not.
TEST_F(Doctor, OneOpenableNodeOfALoggerIsEnough) {
    probe.addNode(plugHidLogger(), kRootOnly, true);
    probe.addNode(plugSerialLogger(), kDialoutPort, false);

    const Result result = run();

    EXPECT_EQ(result.exitCode, ExitDone);
    // The node that does not open is still explained.
    EXPECT_TRUE(result.text.contains(kJoinDialout)) << result.text.toStdString();
}

// Two findings lead to one fix: the node belongs to dialout with mode 0660, and the user is not in
// that group.
TEST_F(Doctor, ASerialPortOutsideDialoutGetsTheGroupFix) {
    probe.addNode(plugSerialLogger(), kDialoutPort, false);

    const Result result = run();

    EXPECT_EQ(result.exitCode, ExitCannotOpen);
    EXPECT_TRUE(result.text.contains(QStringLiteral("this user is not in group dialout")))
        << result.text.toStdString();
    EXPECT_TRUE(result.text.contains(QStringLiteral("dialout:    this user is not a member")));
    // The hint to log in again belongs to the command, because a running session keeps the groups
    // it was started with.
    EXPECT_TRUE(
        result.text.contains(kJoinDialout + QStringLiteral("   # then log out and in again")));
    // Listed once although both sysfs and the serial platform list it.
    EXPECT_EQ(result.text.count(sysfs.devNode(QStringLiteral("ttyACM0"))), 1);
}

// Mode 0600 shuts the group out as well, so the node stays closed to a member, and advice to join
// the group would lead nowhere.
TEST_F(Doctor, ADialoutMemberIsNotToldToJoinDialout) {
    probe.groups.append(QStringLiteral("dialout"));
    probe.addNode(plugSerialLogger(),
                  {.owner = QStringLiteral("root"),
                   .group = QStringLiteral("dialout"),
                   .mode = QStringLiteral("0600")},
                  false);

    const QJsonObject root = runJson();

    EXPECT_TRUE(root.value(QStringLiteral("inDialout")).toBool());
    EXPECT_FALSE(anyContains(stringsOf(root.value(QStringLiteral("fixes"))), kJoinDialout));
}

struct SerialDescriptionCase {
    const char* description;
    bool isLogger;
};

class DoctorSerialDescription : public Doctor,
                                public ::testing::WithParamInterface<SerialDescriptionCase> {};

// Nothing is added to sysfs, so there are no USB IDs to go by and the description alone decides
// whether the port is a logger's.
TEST_P(DoctorSerialDescription, ListsOnlyPortsWithALoggersDescription) {
    const SerialDescriptionCase port = GetParam();
    serialPorts.listed.push_back(
        {.name = QStringLiteral("ttyACM4"), .description = QString::fromUtf8(port.description)});
    probe.addNode(sysfs.devNode(QStringLiteral("ttyACM4")), kDialoutPort, false);

    const Result result = run();

    // A port that counts as a logger's is found but does not open. Any other port leaves the
    // doctor with nothing found.
    EXPECT_EQ(result.exitCode, port.isLogger ? ExitCannotOpen : ExitNotFound);
    EXPECT_EQ(result.text.contains(sysfs.devNode(QStringLiteral("ttyACM4"))), port.isLogger);
}

// Upper and lower case matter: "USB Serial Device" is a logger's description and "usb serial
// device" is not. The Chinese wording counts too, here with a port number after it.
INSTANTIATE_TEST_SUITE_P(Descriptions, DoctorSerialDescription,
                         ::testing::Values(SerialDescriptionCase{"USB Serial Device", true},
                                           SerialDescriptionCase{"USB 串行设备 (COM3)", true},
                                           SerialDescriptionCase{"GD32 Virtual ComPort", true},
                                           SerialDescriptionCase{"usb serial device", false},
                                           SerialDescriptionCase{"Other Board", false}));

// The node is plugged in but never added to the probe, so it is listed in sysfs without existing
// as a device file.
TEST_F(Doctor, AListedNodeMissingFromDevIsNamedAsMissing) {
    plugHidLogger();

    const QJsonObject device = onlyDevice();

    EXPECT_FALSE(device.value(QStringLiteral("canOpen")).toBool());
    // There is no node to take an owner from, so the field stays empty.
    EXPECT_TRUE(device.value(QStringLiteral("owner")).toString().isEmpty());
    EXPECT_TRUE(anyContains(stringsOf(device.value(QStringLiteral("reasons"))),
                            QStringLiteral("does not exist")));
    // Plugging in again must be the only fix. Rules and groups change the rights of a node, and
    // here there is none.
    EXPECT_EQ(stringsOf(device.value(QStringLiteral("fixes"))), QStringList{kReplug});
}

// The USB IDs alone are enough for a logger to be found, so the exit code is "cannot open"
// although there is no node to try.
TEST_F(Doctor, ALoggerWithoutAnyNodeIsFoundButCannotBeOpened) {
    sysfs.addUsbDevice(QStringLiteral("1-2"), QStringLiteral("28e9"), QStringLiteral("0277"));

    const Result result = run();

    EXPECT_EQ(result.exitCode, ExitCannotOpen);
    EXPECT_TRUE(result.text.contains(QStringLiteral("(no node)"))) << result.text.toStdString();
    EXPECT_TRUE(result.text.contains(QStringLiteral("no hidraw or tty node")));
}

// The HID node does not open and the serial one does, so every reason and fix must belong to the
// first and the second must have none.
TEST_F(Doctor, JsonHoldsEveryNodeWithItsFindings) {
    const QString hidraw = plugHidLogger();
    probe.addNode(hidraw, kRootOnly, false);
    const QString tty = plugSerialLogger();
    probe.addNode(tty, kDialoutPort, true);

    const QJsonObject root = runJson();

    EXPECT_FALSE(root.value(QStringLiteral("udevRuleInstalled")).toBool());
    // The user is outside dialout, yet no fix mentions the group, because the only node that
    // belongs to it opens.
    EXPECT_FALSE(root.value(QStringLiteral("inDialout")).toBool());
    const QJsonArray devices = root.value(QStringLiteral("devices")).toArray();
    ASSERT_EQ(devices.size(), 2);

    const QJsonObject hid = devices.at(0).toObject();
    EXPECT_EQ(hid.value(QStringLiteral("kind")).toString(), QStringLiteral("hid"));
    EXPECT_EQ(hid.value(QStringLiteral("node")).toString(), hidraw);
    EXPECT_EQ(hid.value(QStringLiteral("usbIds")).toString(), QStringLiteral("464d:0402"));
    // The default is the opposite of what is expected, so a missing key fails the check. The
    // serial device below does the same with false.
    EXPECT_FALSE(hid.value(QStringLiteral("canOpen")).toBool(true));
    EXPECT_EQ(hid.value(QStringLiteral("owner")).toString(), QStringLiteral("root"));
    EXPECT_EQ(hid.value(QStringLiteral("group")).toString(), QStringLiteral("root"));
    EXPECT_EQ(hid.value(QStringLiteral("mode")).toString(), QStringLiteral("0600"));
    const QStringList hidReasons = stringsOf(hid.value(QStringLiteral("reasons")));
    EXPECT_TRUE(anyContains(hidReasons, QStringLiteral("owner root")));
    EXPECT_TRUE(anyContains(hidReasons, QStringLiteral("mode 0600")));
    EXPECT_TRUE(anyContains(hidReasons, QStringLiteral("not installed")));
    EXPECT_TRUE(anyContains(stringsOf(hid.value(QStringLiteral("fixes"))), kInstallRule));

    const QJsonObject serial = devices.at(1).toObject();
    EXPECT_EQ(serial.value(QStringLiteral("kind")).toString(), QStringLiteral("serial"));
    EXPECT_EQ(serial.value(QStringLiteral("node")).toString(), tty);
    EXPECT_EQ(serial.value(QStringLiteral("usbIds")).toString(), QStringLiteral("28e9:0277"));
    EXPECT_TRUE(serial.value(QStringLiteral("canOpen")).toBool(false));
    EXPECT_EQ(serial.value(QStringLiteral("group")).toString(), QStringLiteral("dialout"));
    EXPECT_TRUE(serial.value(QStringLiteral("reasons")).toArray().isEmpty());
    EXPECT_TRUE(serial.value(QStringLiteral("fixes")).toArray().isEmpty());

    const QStringList fixes = stringsOf(root.value(QStringLiteral("fixes")));
    // Exactly three fixes, in the order to carry them out. The count is asserted first because the
    // lines below read the list by index.
    ASSERT_EQ(fixes.size(), 3);
    // Only the start is compared for the commands, so a remark may follow them. The last fix has
    // to match as a whole.
    EXPECT_TRUE(fixes[0].startsWith(kInstallRule));
    EXPECT_TRUE(fixes[1].startsWith(kReloadRules));
    EXPECT_EQ(fixes[2], kReplug);
}

TEST_F(Doctor, JsonWhenNothingIsAttachedHasNoDevicesAndTheCableHint) {
    const QJsonObject root = runJson();

    EXPECT_TRUE(root.value(QStringLiteral("devices")).toArray().isEmpty());
    // The hint stands in the list for the whole report, since there is no device that it could
    // belong to.
    EXPECT_TRUE(anyContains(stringsOf(root.value(QStringLiteral("fixes"))),
                            QStringLiteral("lsusb should show 464d:0402 or 28e9:0277")));
    // A second run, because runJson() passes on only the object. It shows that the JSON form gives
    // the same exit code as the text form.
    EXPECT_EQ(run(true).exitCode, ExitNotFound);
}

// In the text, escape must appear as \e, the bell as \x07 and the character 0x9b as \x9b. That
// last one is a single-character form of escape followed by a bracket, so handling escape alone
// would not be enough.
TEST_F(Doctor, PortNamesAndOwnersWithControlCharactersAreShownWrittenOut) {
    // A port whose name and node owner would clear the screen and ring the bell if printed.
    const QString name = QStringLiteral("ttyACM\x1b[2J\a");
    serialPorts.listed.push_back(
        {.name = name, .description = QStringLiteral("USB Serial Device")});
    // The probe gets the name with its control characters, because the doctor must look for the
    // real node and write the name out only when showing it.
    probe.addNode(sysfs.devNode(name),
                  {.owner = QStringLiteral("x\u009b31m"),
                   .group = QStringLiteral("dialout"),
                   .mode = QStringLiteral("0600")},
                  false);

    const QString text = run().text;

    EXPECT_FALSE(text.contains(QChar(0x1b)) || text.contains(QChar(0x07)) ||
                 text.contains(QChar(0x9b)))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("ttyACM\\e[2J\\x07"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("owner x\\x9b31m")));
    // The JSON keeps the true name: after parsing it equals the original path, so a program can
    // use it to open the node.
    EXPECT_EQ(onlyDevice().value(QStringLiteral("node")).toString(), sysfs.devNode(name));
}

// One row has a short kind and name (hid, hidraw3), the other longer ones (serial, ttyACM12), so
// the columns agree only if the fields are padded.
TEST_F(Doctor, TextColumnsLineUp) {
    probe.addNode(plugHidLogger(), kRootOnly, true);
    // Set up by hand, because plugSerialLogger() always uses the name ttyACM0. The port is in
    // sysfs only, which is enough for it to be listed.
    sysfs.addUsbDevice(QStringLiteral("1-4"), QStringLiteral("28e9"), QStringLiteral("0277"));
    sysfs.addTty(QStringLiteral("1-4"), QStringLiteral("ttyACM12"));
    probe.addNode(sysfs.devNode(QStringLiteral("ttyACM12")), kDialoutPort, true);

    const QStringList lines = run().text.split(QLatin1Char('\n'));

    QList<qsizetype> idColumns;
    QList<qsizetype> stateColumns;
    for (const QString& line : lines) {
        // Picks out the device rows. Both nodes open, so each row holds these words.
        if (line.contains(QStringLiteral("can open"))) {
            idColumns.append(
                line.indexOf(QRegularExpression(QStringLiteral("[0-9a-f]{4}:[0-9a-f]{4}"))));
            stateColumns.append(line.indexOf(QStringLiteral("can open")));
        }
    }
    // Exactly two rows must have been picked out before their columns are compared by index.
    ASSERT_EQ(idColumns.size(), 2);
    EXPECT_EQ(idColumns[0], idColumns[1]);
    EXPECT_EQ(stateColumns[0], stateColumns[1]);
}

} // namespace
