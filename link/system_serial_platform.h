#pragma once

#include "link/serial_platform.h"

// The computer's serial ports, used in blocking mode by the thread that opened them: through Qt
// SerialPort on Linux, through the Win32 communications API on Windows.
class SystemSerialPlatform final : public SerialPlatform {
  public:
    std::vector<SerialPortInfo> ports() override;
    std::unique_ptr<SerialPort> open(const QString& name, int baudRate,
                                     std::chrono::milliseconds readTimeout,
                                     std::chrono::milliseconds writeTimeout) override;
};
