#pragma once

#include "link/link_error.h"
#include "link/link_timings.h"

#include <QByteArray>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

// An open of a serial port that failed (in use, vanished, refused by the system).
class SerialPortError : public LinkError {
  public:
    using LinkError::LinkError;
};

// One listed serial port: the name it is opened by and the description the system gives.
struct SerialPortInfo {
    QString name;
    QString description;
    QString location{}; // the device node ("/dev/ttyACM0"), empty when the platform gives none
};

// One opened serial port at 8 data bits, no parity, one stop bit, no flow control.
class SerialPort {
  public:
    virtual ~SerialPort() = default;

    virtual bool isOpen() const = 0;
    virtual QString name() const = 0;
    // Writes all bytes; false when they could not be written within the write time-out (the
    // port's own result: the exchange turns it into LinkFailure).
    virtual bool write(const QByteArray& bytes) = 0;
    // The bytes up to and including the next line feed, or whatever has come when the read
    // time-out passes without a further byte (possibly nothing). A line that never ends
    // cannot hold a read: a read lasts at most kSerialReadTimeoutsPerRead read time-outs from
    // its start, and gives at most kMaxSerialLineBytes bytes; the rest of such a line comes
    // with the next reads.
    virtual QByteArray readLine() = 0;
    // Closing twice does nothing. Bytes the port still holds for the logger are dropped, so a
    // logger that takes no more cannot hold the close.
    virtual void close() = 0;
    // From the next call on, asked every kSerialStopLook while a write or a read waits: true
    // ends the wait there, the write giving false and the read what has come. A port whose
    // waits end at once (a simulated one) may leave it unasked.
    virtual void stopWaitsWhen(std::function<bool()> stopNow) { (void)stopNow; }
};

// The computer's serial ports.
class SerialPlatform {
  public:
    virtual ~SerialPlatform() = default;

    // Every port, in the platform's order.
    virtual std::vector<SerialPortInfo> ports() = 0;
    // Opens a port by name; raises SerialPortError when it cannot be opened.
    virtual std::unique_ptr<SerialPort> open(const QString& name, int baudRate,
                                             std::chrono::milliseconds readTimeout,
                                             std::chrono::milliseconds writeTimeout) = 0;
};
