#pragma once

#include "link/serial_platform.h"

// The computer's serial ports through Qt SerialPort, used in blocking mode on the GUI thread.
class QtSerialPlatform final : public SerialPlatform {
  public:
    std::vector<SerialPortInfo> ports() override;
    std::unique_ptr<SerialPort> open(const QString& name, int baudRate,
                                     std::chrono::milliseconds readTimeout,
                                     std::chrono::milliseconds writeTimeout) override;
};
