/*
 * Lists and opens serial ports through Qt SerialPort, with writes and line reads that block the
 * calling thread. open configures and opens a port object, then hands it out as a plain
 * SerialPort. The time-outs given there are kept in the object and passed to Qt's waits. In the
 * listing, location stays empty.
 */
#include "link/qt_serial_platform.h"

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
        // QSerialPort only queues the bytes here; the loop below waits until all of them have been
        // passed on, and a wait without progress ends the write with false.
        if (port_.write(bytes) != bytes.size()) {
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
        QByteArray line;
        while (true) {
            if (port_.canReadLine()) {
                // `line` holds what earlier rounds took without a line feed, so the parts are
                // joined here: "12" followed by "3\n" gives "123\n".
                return line + port_.readLine();
            }
            // Empties the port's buffer of the unfinished line, so the next canReadLine looks at
            // newly arrived bytes alone.
            line += port_.readAll();
            if (!port_.waitForReadyRead(static_cast<int>(readTimeout_.count()))) {
                // A failed or timed-out wait ends the read with what has come, possibly nothing;
                // such a result may lack the line feed.
                return line + port_.readAll();
            }
        }
    }

    void close() override { port_.close(); }

  private:
    QSerialPort port_;
    std::chrono::milliseconds readTimeout_;
    std::chrono::milliseconds writeTimeout_;
};

} // namespace

std::vector<SerialPortInfo> QtSerialPlatform::ports() {
    std::vector<SerialPortInfo> listed;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        listed.push_back({.name = info.portName(), .description = info.description()});
    }
    return listed;
}

std::unique_ptr<SerialPort> QtSerialPlatform::open(const QString& name, int baudRate,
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
    // The settings above take effect as the port opens. On failure the exception carries Qt's
    // error text and the port object is destroyed.
    if (!port.open(QIODevice::ReadWrite)) {
        throw SerialPortError(
            QStringLiteral("cannot open %1: %2").arg(name, port.errorString()).toStdString());
    }
    return opened;
}
