#include "link/system_serial_platform.h"

#include "link/serial_line_reading.h"

#include <QSerialPort>
#include <QSerialPortInfo>

namespace {

class QtSerialPort final : public SerialPort {
  public:
    QtSerialPort(std::chrono::milliseconds readTimeout, std::chrono::milliseconds writeTimeout)
        : readTimeout_(readTimeout), writeTimeout_(writeTimeout) {}

    QSerialPort& port() { return port_; }

    bool isOpen() const override { return port_.isOpen(); }
    QString name() const override { return port_.portName(); }

    bool write(const QByteArray& bytes) override {
        if (!port_.isOpen() || port_.write(bytes) != bytes.size()) {
            return false;
        }
        while (port_.bytesToWrite() > 0) {
            if (!port_.waitForBytesWritten(static_cast<int>(writeTimeout_.count()))) {
                return false;
            }
        }
        return true;
    }

    QByteArray readLine() override {
        if (!port_.isOpen()) {
            return {};
        }
        return readSerialLine(
            readTimeout_, [this](QByteArray& line) { return takeBuffered(line); },
            [this](qint64 ms) { return port_.waitForReadyRead(static_cast<int>(ms)); });
    }

    void close() override { port_.close(); }

  private:
    // Moves what has come into `line`, up to and including a line feed; true when the line is
    // complete (a line feed, or the most bytes a read gives).
    bool takeBuffered(QByteArray& line) {
        const QByteArray buffered = port_.peek(kMaxSerialLineBytes - line.size());
        const qsizetype lineFeed = buffered.indexOf('\n');
        line += port_.read(lineFeed >= 0 ? lineFeed + 1 : buffered.size());
        return lineFeed >= 0 || line.size() >= kMaxSerialLineBytes;
    }

    QSerialPort port_;
    std::chrono::milliseconds readTimeout_;
    std::chrono::milliseconds writeTimeout_;
};

} // namespace

std::vector<SerialPortInfo> SystemSerialPlatform::ports() {
    std::vector<SerialPortInfo> listed;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        listed.push_back({.name = info.portName(),
                          .description = info.description(),
                          .location = info.systemLocation()});
    }
    return listed;
}

std::unique_ptr<SerialPort> SystemSerialPlatform::open(const QString& name, int baudRate,
                                                       std::chrono::milliseconds readTimeout,
                                                       std::chrono::milliseconds writeTimeout) {
    auto opened = std::make_unique<QtSerialPort>(readTimeout, writeTimeout);
    QSerialPort& port = opened->port();
    port.setPortName(name);
    port.setBaudRate(baudRate);
    port.setDataBits(QSerialPort::Data8);
    port.setParity(QSerialPort::NoParity);
    port.setStopBits(QSerialPort::OneStop);
    port.setFlowControl(QSerialPort::NoFlowControl);
    if (!port.open(QIODevice::ReadWrite)) {
        throw SerialPortError(
            QStringLiteral("cannot open %1: %2").arg(name, port.errorString()).toStdString());
    }
    return opened;
}
