/*
 * Lists and opens serial ports through Qt SerialPort, with blocking writes and reads whose waits a
 * stop function can cut short. open configures a port object and hands it out only once the system
 * has opened it. Writes and reads both wait through waitInSlices, which asks the stop between
 * short slices. readLine leaves the limits of a read to readSerialLine and supplies only the
 * buffer access and the wait.
 */
#include "link/system_serial_platform.h"

#include "link/serial_line_reading.h"

#include <QDeadlineTimer>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <algorithm>

namespace {

class QtSerialPort final : public SerialPort {
  public:
    QtSerialPort(std::chrono::milliseconds readTimeout, std::chrono::milliseconds writeTimeout)
        : readTimeout_(readTimeout), writeTimeout_(writeTimeout) {}

    QSerialPort& port() { return port_; }

    bool isOpen() const override { return port_.isOpen(); }
    QString name() const override { return port_.portName(); }

    bool write(const QByteArray& bytes) override {
        // QSerialPort's write only queues the bytes; the waits below send them, perhaps in several
        // parts, so the loop runs until the queue is empty.
        if (!port_.isOpen() || port_.write(bytes) != bytes.size()) {
            return false;
        }
        // Each wait for progress lasts the write time-out at most.
        while (port_.bytesToWrite() > 0) {
            if (!waitInSlices(writeTimeout_.count(),
                              [this](int ms) { return port_.waitForBytesWritten(ms); })) {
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
            [this](qint64 ms) {
                return waitInSlices(ms,
                                    [this](int slice) { return port_.waitForReadyRead(slice); });
            });
    }

    void close() override {
        if (port_.isOpen()) {
            // Qt clears only an open port, so this has to come before the close.
            port_.clear(QSerialPort::AllDirections);
            port_.close();
        }
    }

    void stopWaitsWhen(std::function<bool()> stopNow) override { stopNow_ = std::move(stopNow); }

  private:
    // Waits up to `ms` in slices of kSerialStopLook, asking the stop between them; true when
    // `waitSlice` saw what it waits for.
    bool waitInSlices(qint64 ms, const std::function<bool(int)>& waitSlice) {
        // One deadline spans all slices, so they add up to about `ms` and not to `ms` each.
        const QDeadlineTimer deadline(ms);
        while (true) {
            const qint64 left = deadline.remainingTime();
            // The last slice shrinks to the time left. The wait comes before the checks below, so
            // even a wait of 0 ms looks at the port once, and progress seen in a slice counts even
            // if a stop is asked meanwhile.
            if (waitSlice(static_cast<int>(std::min<qint64>(left, kSerialStopLook.count())))) {
                return true;
            }
            if (deadline.hasExpired() || (stopNow_ && stopNow_())) {
                return false;
            }
        }
    }

    // Moves what has come into `line`, up to and including a line feed; true when the line is
    // complete (a line feed, or the most bytes a read gives).
    bool takeBuffered(QByteArray& line) {
        // Peeking leaves the bytes in the port until it is known how many belong to this line: of
        // "AB\nCD" three are taken and "CD" stays for the next read. Asking only for the room left
        // keeps `line` within kMaxSerialLineBytes.
        const QByteArray buffered = port_.peek(kMaxSerialLineBytes - line.size());
        const qsizetype lineFeed = buffered.indexOf('\n');
        line += port_.read(lineFeed >= 0 ? lineFeed + 1 : buffered.size());
        return lineFeed >= 0 || line.size() >= kMaxSerialLineBytes;
    }

    QSerialPort port_;
    std::chrono::milliseconds readTimeout_;
    std::chrono::milliseconds writeTimeout_;
    // May be empty, which means that no stop is asked; calling an empty std::function would throw,
    // hence the test before each call.
    std::function<bool()> stopNow_;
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
    // Qt keeps settings made on a closed port and applies them as it opens.
    port.setPortName(name);
    port.setBaudRate(baudRate);
    port.setDataBits(QSerialPort::Data8);
    port.setParity(QSerialPort::NoParity);
    port.setStopBits(QSerialPort::OneStop);
    port.setFlowControl(QSerialPort::NoFlowControl);
    if (!port.open(QIODevice::ReadWrite)) {
        // The error text is copied into the exception before unwinding destroys the port object.
        throw SerialPortError(
            QStringLiteral("cannot open %1: %2").arg(name, port.errorString()).toStdString());
    }
    return opened;
}
