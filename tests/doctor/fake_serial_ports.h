#pragma once

#include "link/serial_platform.h"

// Serial ports that are listed but never opened: the doctor only looks at the list.
class FakeSerialPorts final : public SerialPlatform {
  public:
    std::vector<SerialPortInfo> listed;

    std::vector<SerialPortInfo> ports() override { return listed; }
    std::unique_ptr<SerialPort> open(const QString& name, int, std::chrono::milliseconds,
                                     std::chrono::milliseconds) override {
        throw SerialPortError(("the doctor must not open " + name).toStdString());
    }
};
