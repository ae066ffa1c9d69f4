#include "link/system_serial_platform.h"

#include "link/serial_line_reading.h"
#include "seams/windows/windows_error.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

// clang-format off
#include <windows.h>
#include <initguid.h>
#include <devguid.h>
#include <setupapi.h>
// clang-format on

namespace {

// A Win32 handle closed when it goes out of scope.
class OwnedHandle {
  public:
    explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
    ~OwnedHandle() { close(); }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;

    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    void close() {
        if (valid()) {
            CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE));
        }
    }

  private:
    HANDLE handle_;
};

// One overlapped call on the port: its OVERLAPPED, its event and its buffer, which the system
// may write into until the call completes. A call that was cancelled but never completed is
// given up whole (never freed), as the system may still write into it.
struct PortCall {
    OVERLAPPED overlapped{};
    QByteArray buffer;

    PortCall() { overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr); }
    ~PortCall() {
        if (overlapped.hEvent != nullptr) {
            CloseHandle(overlapped.hEvent);
        }
    }
    PortCall(const PortCall&) = delete;
    PortCall& operator=(const PortCall&) = delete;
};

// The port in overlapped mode: every write and read is one overlapped call that the port waits
// for itself, at most its time-out, asking the stop every kSerialStopLook; a call that does not
// end in time is cancelled (CancelIoEx). The system's own time-outs (COMMTIMEOUTS, set at open)
// end the calls at the same moments on a driver that keeps them.
class Win32SerialPort final : public SerialPort {
  public:
    Win32SerialPort(HANDLE handle, QString name, std::chrono::milliseconds readTimeout,
                    std::chrono::milliseconds writeTimeout)
        : handle_(handle), name_(std::move(name)), readTimeout_(readTimeout),
          writeTimeout_(writeTimeout) {}
    ~Win32SerialPort() override { close(); }
    Win32SerialPort(const Win32SerialPort&) = delete;
    Win32SerialPort& operator=(const Win32SerialPort&) = delete;

    bool isOpen() const override { return handle_.valid(); }
    QString name() const override { return name_; }

    bool write(const QByteArray& bytes) override {
        if (!isOpen()) {
            return false;
        }
        std::unique_ptr<PortCall> call = newCall();
        if (!call) {
            return false;
        }
        call->buffer = bytes;
        const BOOL started =
            WriteFile(handle_.get(), call->buffer.constData(),
                      static_cast<DWORD>(call->buffer.size()), nullptr, &call->overlapped);
        const std::optional<DWORD> written =
            finish(std::move(call), started, writeTimeout_.count());
        return written && *written == static_cast<DWORD>(bytes.size());
    }

    // Bytes after a line feed wait for the next read.
    QByteArray readLine() override {
        return readSerialLine(
            readTimeout_, [this](QByteArray& line) { return takeBuffered(line); },
            [this](qint64 ms) { return readSome(ms); });
    }

    void close() override {
        if (isOpen()) {
            // Bytes the logger has not taken would hold the close on some drivers.
            PurgeComm(handle_.get(), PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR);
            handle_.close();
        }
    }

    void stopWaitsWhen(std::function<bool()> stopNow) override { stopNow_ = std::move(stopNow); }

  private:
    // The most bytes one read asks for.
    static constexpr qsizetype kLargestRead = 256;

    static std::unique_ptr<PortCall> newCall() {
        auto call = std::make_unique<PortCall>();
        return call->overlapped.hEvent != nullptr ? std::move(call) : nullptr;
    }

    // Waits up to `waitMs` for at least one byte and appends whatever has come; false when
    // nothing came. Each read is ended by the driver after kSerialStopLook without a byte, so
    // a stop is seen between reads and no read is left to cancel.
    bool readSome(qint64 waitMs) {
        const ULONGLONG deadline =
            GetTickCount64() + static_cast<ULONGLONG>(std::max<qint64>(waitMs, 0));
        while (isOpen()) {
            const std::optional<DWORD> got = readOnce();
            if (!got) {
                return false;
            }
            if (*got > 0) {
                return true;
            }
            if (GetTickCount64() >= deadline || (stopNow_ && stopNow_())) {
                return false;
            }
        }
        return false;
    }

    // One read of what has come, or of the first byte that comes within the driver's read
    // time-out. A read asks only for the bytes the driver holds (one when it holds none), so
    // it ends as soon as they are there on every driver: wine's, for one, keeps no read
    // time-out in this mode and ends a read only once it has every byte it asked for. A read
    // the driver does not end is cancelled after the read time-out, or at once on a stop.
    std::optional<DWORD> readOnce() {
        std::unique_ptr<PortCall> call = newCall();
        if (!call) {
            return std::nullopt;
        }
        call->buffer.resize(std::clamp<qsizetype>(bytesHeld(), 1, kLargestRead));
        const BOOL started =
            ReadFile(handle_.get(), call->buffer.data(), static_cast<DWORD>(call->buffer.size()),
                     nullptr, &call->overlapped);
        return finish(std::move(call), started, readTimeout_.count(), &pending_);
    }

    // How many received bytes the driver holds; none when it cannot tell.
    qsizetype bytesHeld() const {
        COMSTAT status{};
        DWORD errors = 0;
        return ClearCommError(handle_.get(), &errors, &status) ? status.cbInQue : 0;
    }

    // Waits for the call `started` to end, at most `waitMs` and only while no stop is asked,
    // then cancels it if it has not; the bytes it moved (appended to `received` for a read),
    // or nothing when it failed. A call the system does not give up leaves the port closed.
    std::optional<DWORD> finish(std::unique_ptr<PortCall> call, BOOL started, qint64 waitMs,
                                QByteArray* received = nullptr) {
        if (!started && GetLastError() != ERROR_IO_PENDING) {
            return std::nullopt;
        }
        if (!started && !waitForCall(*call, waitMs)) {
            CancelIoEx(handle_.get(), &call->overlapped);
            if (WaitForSingleObject(call->overlapped.hEvent,
                                    static_cast<DWORD>(kSerialCancelWait.count())) !=
                WAIT_OBJECT_0) {
                // The system still owns the call's memory: it is given up, with the port.
                call.release();
                handle_.close();
                return std::nullopt;
            }
        }
        DWORD moved = 0;
        const BOOL ended = GetOverlappedResult(handle_.get(), &call->overlapped, &moved, FALSE);
        if (received != nullptr && moved > 0) {
            received->append(call->buffer.constData(), static_cast<qsizetype>(moved));
        }
        // A call ended by a time-out or a cancel still tells what it moved.
        if (!ended && moved == 0) {
            return std::nullopt;
        }
        return moved;
    }

    // Whether the call ended within `waitMs`, looking every kSerialStopLook whether to stop.
    bool waitForCall(const PortCall& call, qint64 waitMs) {
        const ULONGLONG deadline =
            GetTickCount64() + static_cast<ULONGLONG>(std::max<qint64>(waitMs, 0));
        while (true) {
            const ULONGLONG now = GetTickCount64();
            const DWORD slice = static_cast<DWORD>(
                std::min<ULONGLONG>(now < deadline ? deadline - now : 0, kSerialStopLook.count()));
            if (WaitForSingleObject(call.overlapped.hEvent, slice) == WAIT_OBJECT_0) {
                return true;
            }
            if (GetTickCount64() >= deadline || (stopNow_ && stopNow_())) {
                return false;
            }
        }
    }

    // Moves what has come into `line`, up to and including a line feed; true when the line is
    // complete (a line feed, or the most bytes a read gives).
    bool takeBuffered(QByteArray& line) {
        const QByteArray buffered = pending_.left(kMaxSerialLineBytes - line.size());
        const qsizetype lineFeed = buffered.indexOf('\n');
        const qsizetype taken = lineFeed >= 0 ? lineFeed + 1 : buffered.size();
        line += pending_.left(taken);
        pending_.remove(0, taken);
        return lineFeed >= 0 || line.size() >= kMaxSerialLineBytes;
    }

    OwnedHandle handle_;
    QString name_;
    std::chrono::milliseconds readTimeout_;
    std::chrono::milliseconds writeTimeout_;
    std::function<bool()> stopNow_;
    QByteArray pending_;
};

QString registryText(HDEVINFO devices, SP_DEVINFO_DATA& device, DWORD property) {
    wchar_t text[512] = {};
    DWORD type = 0;
    if (!SetupDiGetDeviceRegistryPropertyW(devices, &device, property, &type,
                                           reinterpret_cast<PBYTE>(text), sizeof text - 2,
                                           nullptr) ||
        type != REG_SZ) {
        return {};
    }
    return QString::fromWCharArray(text);
}

QString portNameOf(HDEVINFO devices, SP_DEVINFO_DATA& device) {
    HKEY key = SetupDiOpenDevRegKey(devices, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
    if (key == INVALID_HANDLE_VALUE) {
        return {};
    }
    wchar_t name[256] = {};
    DWORD size = sizeof name - 2;
    DWORD type = 0;
    const LSTATUS status =
        RegQueryValueExW(key, L"PortName", nullptr, &type, reinterpret_cast<LPBYTE>(name), &size);
    RegCloseKey(key);
    return status == ERROR_SUCCESS && type == REG_SZ ? QString::fromWCharArray(name) : QString();
}

} // namespace

// The ports of the "Ports (COM & LPT)" class that are present, each by its name ("COM3") and
// the description its driver gives, as Windows' Device Manager shows them.
std::vector<SerialPortInfo> SystemSerialPlatform::ports() {
    std::vector<SerialPortInfo> listed;
    HDEVINFO devices = SetupDiGetClassDevsW(&GUID_DEVCLASS_PORTS, nullptr, nullptr, DIGCF_PRESENT);
    if (devices == INVALID_HANDLE_VALUE) {
        return listed;
    }
    SP_DEVINFO_DATA device{};
    device.cbSize = sizeof device;
    for (DWORD index = 0; SetupDiEnumDeviceInfo(devices, index, &device); ++index) {
        const QString name = portNameOf(devices, device);
        if (!name.startsWith(QStringLiteral("COM"))) {
            continue; // a printer port
        }
        listed.push_back({.name = name,
                          .description = registryText(devices, device, SPDRP_DEVICEDESC),
                          .location = QStringLiteral("\\\\.\\") + name});
    }
    SetupDiDestroyDeviceInfoList(devices);
    return listed;
}

std::unique_ptr<SerialPort> SystemSerialPlatform::open(const QString& name, int baudRate,
                                                       std::chrono::milliseconds readTimeout,
                                                       std::chrono::milliseconds writeTimeout) {
    const QString path =
        name.startsWith(QStringLiteral("\\\\.\\")) ? name : QStringLiteral("\\\\.\\") + name;
    HANDLE handle =
        CreateFileW(reinterpret_cast<LPCWSTR>(path.utf16()), GENERIC_READ | GENERIC_WRITE, 0,
                    nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        throw SerialPortError(
            QStringLiteral("cannot open %1: %2").arg(name, lastWindowsError()).toStdString());
    }
    auto opened = std::make_unique<Win32SerialPort>(handle, name, readTimeout, writeTimeout);
    const auto setUpFailed = [&name] {
        return SerialPortError(
            QStringLiteral("cannot set up %1: %2").arg(name, lastWindowsError()).toStdString());
    };
    DCB settings{};
    settings.DCBlength = sizeof settings;
    if (!GetCommState(handle, &settings)) {
        throw setUpFailed();
    }
    settings.BaudRate = static_cast<DWORD>(baudRate);
    settings.ByteSize = 8;
    settings.Parity = NOPARITY;
    settings.StopBits = ONESTOPBIT;
    settings.fBinary = TRUE;
    settings.fParity = FALSE;
    settings.fOutxCtsFlow = FALSE;
    settings.fOutxDsrFlow = FALSE;
    settings.fDtrControl = DTR_CONTROL_ENABLE;
    settings.fRtsControl = RTS_CONTROL_ENABLE;
    settings.fDsrSensitivity = FALSE;
    settings.fOutX = FALSE;
    settings.fInX = FALSE;
    settings.fNull = FALSE;
    settings.fAbortOnError = FALSE;
    if (!SetCommState(handle, &settings)) {
        throw setUpFailed();
    }
    // A read returns at once with what the driver holds, or waits up to kSerialStopLook for
    // the first byte (readSome reads again until its wait is over); a write lasts the write
    // time-out at most.
    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = MAXDWORD;
    timeouts.ReadTotalTimeoutMultiplier = MAXDWORD;
    timeouts.ReadTotalTimeoutConstant =
        static_cast<DWORD>(std::clamp<qint64>(readTimeout.count(), 1, kSerialStopLook.count()));
    timeouts.WriteTotalTimeoutMultiplier = 0;
    timeouts.WriteTotalTimeoutConstant =
        static_cast<DWORD>(std::max<qint64>(writeTimeout.count(), 1));
    if (!SetCommTimeouts(handle, &timeouts)) {
        throw setUpFailed();
    }
    PurgeComm(handle, PURGE_RXCLEAR | PURGE_TXCLEAR);
    return opened;
}
