#pragma once

#include "cli/doctor/device_access_probe.h"
#include "tests/doctor/fake_sysfs.h"

#include <gtest/gtest.h>

// Plain files stand in for device nodes: the real checks read them like nodes.
class SystemProbeOnPlainFiles : public ::testing::Test {
  protected:
    FakeSysfs sysfs;
    SystemAccessProbe probe;
};
