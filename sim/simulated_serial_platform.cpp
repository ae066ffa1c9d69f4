/*
 * Each opened port owns a buffer that the logger fills from clock events and the port empties by
 * reading. A write reaches the logger at once, but its replies land only when time passes,
 * normally during the waits of readLine(). The platform's clock must therefore be the one the
 * loggers schedule on. The buffer has a lock of its own because a clock event may run on another
 * thread's wait.
 */
#include "sim/simulated_serial_platform.h"

#include <mutex>
#include <optional>

namespace {

// The port's end of the link: the bytes that have come and not yet been read.
class SerialLinkEnd final : public ReplySink {
  public:
    explicit SerialLinkEnd(QByteArray lineEnd) : lineEnd_(std::move(lineEnd)) {}

    void deliver(const QByteArray& reply) override { deliverBytes(reply + lineEnd_); }

    void deliverBytes(const QByteArray& bytes) override {
        std::lock_guard lock(mutex_);
        // Bytes that come after an unplug or a close are lost, while those already in the buffer
        // can still be taken. Neither flag is ever reset, so a link that has ended stays ended.
        if (!gone_ && !closed_) {
            input_ += bytes;
        }
    }

    void vanish() override {
        std::lock_guard lock(mutex_);
        gone_ = true;
    }

    bool alive() const override {
        std::lock_guard lock(mutex_);
        return !gone_ && !closed_;
    }

    void close() {
        std::lock_guard lock(mutex_);
        closed_ = true;
    }

    bool gone() const {
        std::lock_guard lock(mutex_);
        return gone_;
    }

    qsizetype pending() const {
        std::lock_guard lock(mutex_);
        return input_.size();
    }

    // Up to and including the first line feed, or the first `most` bytes when that many have
    // come without one; nothing while neither has come.
    std::optional<QByteArray> takeLine(qsizetype most) {
        std::lock_guard lock(mutex_);
        // Only the first `most` bytes are searched, so a line feed further on cannot make the
        // result too long. With `most` at 4, "ab\ncd" gives "ab\n" and leaves "cd", "abcdef" gives
        // "abcd", and "abc" gives nothing yet.
        const qsizetype lineFeed = input_.left(most).indexOf('\n');
        if (lineFeed < 0 && input_.size() < most) {
            return std::nullopt;
        }
        return takeLocked(lineFeed >= 0 ? lineFeed + 1 : most);
    }

    QByteArray takeUpTo(qsizetype most) {
        std::lock_guard lock(mutex_);
        return takeLocked(most);
    }

  private:
    // The caller must hold the mutex, which is not recursive. A count beyond the buffer's size
    // takes all there is.
    QByteArray takeLocked(qsizetype count) {
        const QByteArray taken = input_.left(count);
        input_.remove(0, taken.size());
        return taken;
    }

    mutable std::mutex mutex_;
    QByteArray lineEnd_;
    QByteArray input_;
    bool gone_ = false;
    bool closed_ = false;
};

class SimulatedSerialPort final : public SerialPort {
  public:
    // The line end is read from the logger here, so a later setSerialLineEnd affects only ports
    // opened afterwards. A port that opens closed is not registered with the logger and gets no
    // chatter or unprompted replies.
    SimulatedSerialPort(Clock& clock, QString name, std::shared_ptr<SimulatedLogger> logger,
                        bool open, std::chrono::milliseconds readTimeout)
        : clock_(clock), name_(std::move(name)), logger_(std::move(logger)), open_(open),
          readTimeout_(readTimeout),
          end_(std::make_shared<SerialLinkEnd>(logger_ ? logger_->serialLineEnd() : QByteArray())) {
        if (logger_ && open_) {
            logger_->linkOpened(end_);
        }
    }

    bool isOpen() const override { return open_; }
    QString name() const override { return name_; }

    // The bytes of one call are taken as one whole command; a command split over two writes would
    // count as two. Without a logger the bytes are accepted and go nowhere. A command that unplugs
    // the logger still returns true, and the next write returns false.
    bool write(const QByteArray& bytes) override {
        if (!open_ || end_->gone()) {
            return false;
        }
        if (logger_) {
            logger_->receive(QString::fromUtf8(bytes), end_);
        }
        return true;
    }

    QByteArray readLine() override {
        if (!open_) {
            return {};
        }
        constexpr std::chrono::milliseconds step{1};
        // A port that keeps talking restarts the quiet time again and again, so the read needs
        // this overall limit to end.
        const std::chrono::milliseconds longest = kSerialReadTimeoutsPerRead * readTimeout_;
        std::chrono::milliseconds waited{0};
        std::chrono::milliseconds quiet{0};
        qsizetype seen = end_->pending();
        while (true) {
            // Looked at before the time-outs, so a line completed in the last step is still
            // returned as a line.
            if (std::optional<QByteArray> line = end_->takeLine(kMaxSerialLineBytes)) {
                return *line;
            }
            // With a read time-out of 100 ms, a reply without a line feed that comes after 5 ms is
            // returned after 105 ms, unless the overall limit comes first. If nothing came, the
            // result is empty.
            if (quiet >= readTimeout_ || waited >= longest) {
                return end_->takeUpTo(kMaxSerialLineBytes);
            }
            // This wait lets the logger's scheduled replies run; steps of 1 ms notice them in the
            // millisecond they arrive.
            clock_.sleep(step);
            waited += step;
            const qsizetype now = end_->pending();
            quiet = now == seen ? quiet + step : std::chrono::milliseconds{0};
            seen = now;
        }
    }

    void close() override {
        open_ = false;
        // Closing the shared end makes later replies fall away and lets the logger's chatter on
        // this link stop.
        end_->close();
    }

  private:
    Clock& clock_;
    QString name_;
    std::shared_ptr<SimulatedLogger> logger_;
    bool open_;
    std::chrono::milliseconds readTimeout_;
    std::shared_ptr<SerialLinkEnd> end_;
};

} // namespace

void SimulatedSerialPlatform::addPort(const QString& name, const QString& description,
                                      std::shared_ptr<SimulatedLogger> logger,
                                      SimulatedPortOptions options) {
    ports_.push_back({{name, description, options.location}, std::move(logger), options, 0});
}

// The logger's presence is asked anew on each call, so unplugging and plugging in show up in the
// next listing.
std::vector<SerialPortInfo> SimulatedSerialPlatform::ports() {
    std::vector<SerialPortInfo> listedPorts;
    for (const Port& port : ports_) {
        if (listed(port)) {
            listedPorts.push_back(port.info);
        }
    }
    return listedPorts;
}

// The first port with the name decides, by returning or by throwing; a second one added under the
// same name is never reached.
std::unique_ptr<SerialPort> SimulatedSerialPlatform::open(const QString& name, int baudRate,
                                                          std::chrono::milliseconds readTimeout,
                                                          std::chrono::milliseconds writeTimeout) {
    for (Port& port : ports_) {
        if (port.info.name != name) {
            continue;
        }
        // Counted and noted before the checks, so refused attempts show up in openCount() and
        // lastOpenSettings() too.
        ++port.openCount;
        lastOpenSettings_ = {baudRate, readTimeout, writeTimeout};
        if (port.options.refusesToOpen || !listed(port)) {
            throw SerialPortError("cannot open " + name.toStdString());
        }
        return std::make_unique<SimulatedSerialPort>(clock_, name, port.logger,
                                                     !port.options.opensClosed, readTimeout);
    }
    throw SerialPortError("no such port " + name.toStdString());
}

// A name that was never added gives 0, the same as a port nobody has tried to open.
int SimulatedSerialPlatform::openCount(const QString& name) const {
    for (const Port& port : ports_) {
        if (port.info.name == name) {
            return port.openCount;
        }
    }
    return 0;
}
