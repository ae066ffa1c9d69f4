// The system's access probe on plain files, as every system answers: a node that is not there
// and a file of this user's own.
#include "cli/doctor/device_access_probe.h"
#include "tests/doctor/system_probe_fixture.h"

#include <gtest/gtest.h>

namespace {

TEST_F(SystemProbeOnPlainFiles, AMissingNodeHasNoAttributesAndCannotBeOpened) {
    const QString path = sysfs.devNode(QStringLiteral("hidraw9"));

    EXPECT_FALSE(probe.attributes(path).has_value());
    EXPECT_FALSE(probe.canReadWrite(path));
}

TEST_F(SystemProbeOnPlainFiles, AnOwnNodeWithOwnerReadAndWriteOpens) {
    EXPECT_TRUE(probe.canReadWrite(
        sysfs.addDevFile(QStringLiteral("hidraw2"), QFile::ReadOwner | QFile::WriteOwner)));
}

} // namespace
