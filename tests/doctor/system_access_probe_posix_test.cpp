// The system's access probe on plain files with POSIX owners, groups and mode bits, and the
// doctor run over such nodes.
#include "cli/doctor/device_access_probe.h"
#include "cli/doctor/doctor.h"
#include "cli/exit_codes.h"
#include "tests/doctor/fake_serial_ports.h"
#include "tests/doctor/fake_sysfs.h"
#include "tests/doctor/system_probe_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// The mode is the octal sum of the bits set: read 4 plus write 2 gives 6 for the owner, and read
// alone gives 4 for group and others, hence 0644.
TEST_F(SystemProbeOnPlainFiles, GivesTheOwnerGroupAndModeOfANode) {
    const QString path =
        sysfs.addDevFile(QStringLiteral("hidraw1"), QFile::ReadOwner | QFile::WriteOwner |
                                                        QFile::ReadGroup | QFile::ReadOther);

    const std::optional<NodeAttributes> attributes = probe.attributes(path);

    // Must hold before the optional is dereferenced below.
    ASSERT_TRUE(attributes.has_value());
    EXPECT_EQ(attributes->mode, QStringLiteral("0644"));
    // This process created the file, so its owner is the user the probe reports for the process.
    EXPECT_EQ(attributes->owner, probe.userName());
    // A new file takes this process's group.
    EXPECT_TRUE(probe.userGroups().contains(attributes->group)) << attributes->group.toStdString();
}

TEST_F(SystemProbeOnPlainFiles, ANodeWithoutPermissionsDoesNotOpen) {
    const QString path = sysfs.addDevFile(QStringLiteral("hidraw4"), QFile::Permissions());
    EXPECT_EQ(probe.attributes(path)->mode, QStringLiteral("0000"));
    // Root bypasses the permission bits, so the refusal below can't be seen as root. The mode is
    // checked before the skip and so is covered for root too.
    if (geteuid() == 0) {
        GTEST_SKIP() << "root may open any file";
    }
    EXPECT_FALSE(probe.canReadWrite(path));
}

// Runs the doctor without a probe argument, so the answers come from real files below the fake
// root.
TEST_F(SystemProbeOnPlainFiles, RunDoctorChecksTheRealNodesUnderTheRoot) {
    sysfs.addUsbDevice(QStringLiteral("1-2"), QStringLiteral("464d"), QStringLiteral("0402"));
    sysfs.addHidraw(QStringLiteral("1-2"), QStringLiteral("0003:464D:0402.0005"),
                    QStringLiteral("hidraw3"));
    // The name must equal the one given to addHidraw(): the class entry and the file under dev/
    // are tied by it alone. Owner read and write make the 0600 expected below.
    sysfs.addDevFile(QStringLiteral("hidraw3"), QFile::ReadOwner | QFile::WriteOwner);
    FakeSerialPorts serialPorts;
    QString text;
    QTextStream out(&text);

    const int exitCode =
        runDoctor(DoctorEnv{.sysRoot = sysfs.root(), .serialPlatform = serialPorts}, out, true);

    EXPECT_EQ(exitCode, ExitDone) << text.toStdString();
    // A missing array or field turns into an empty string along this chain, so a bad report fails
    // the comparisons below.
    const QJsonObject device = QJsonDocument::fromJson(text.toUtf8())
                                   .object()
                                   .value(QStringLiteral("devices"))
                                   .toArray()
                                   .first()
                                   .toObject();
    EXPECT_EQ(device.value(QStringLiteral("mode")).toString(), QStringLiteral("0600"));
    EXPECT_EQ(device.value(QStringLiteral("owner")).toString(), probe.userName());
}

} // namespace
