#include "link/system_serial_platform.h"

#include "link/serial_line_reading.h"
#include "seams/windows/windows_error.h"

#include <algorithm>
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

class Win32SerialPort final : public SerialPort {
  public:
    Win32SerialPort(HANDLE handle, QString name, std::chrono::milliseconds readTimeout,
                    std::chrono::milliseconds writeTimeout)
        : handle_(handle), name_(std::move(name)), readTimeout_(readTimeout),
          writeTimeoutMs_(static_cast<DWORD>(writeTimeout.count())) {}

    bool isOpen() const override { return handle_.valid(); }
    QString name() const override { return name_; }

    bool write(const QByteArray& bytes) override {
        DWORD written = 0;
        return isOpen() &&
               WriteFile(handle_.get(), bytes.constData(), static_cast<DWORD>(bytes.size()),
                         &written, nullptr) &&
               written == static_cast<DWORD>(bytes.size());
    }

    // Bytes after a line feed wait for the next read.
    QByteArray readLine() override {
        return readSerialLine(
            readTimeout_, [this](QByteArray& line) { return takeBuffered(line); },
            [this](qint64 ms) { return readSome(ms); });
    }

    void close() override { handle_.close(); }

  private:
    // Waits up to `waitMs` for at least one byte and appends whatever has come; false when
    // nothing came.
    bool readSome(qint64 waitMs) {
        if (!isOpen()) {
            return false;
        }
        // A read returns at once with what the driver holds, or waits up to the total
        // time-out for the first byte.
        COMMTIMEOUTS timeouts{};
        timeouts.ReadIntervalTimeout = MAXDWORD;
        timeouts.ReadTotalTimeoutMultiplier = MAXDWORD;
        timeouts.ReadTotalTimeoutConstant = static_cast<DWORD>(std::max<qint64>(waitMs, 1));
        timeouts.WriteTotalTimeoutConstant = writeTimeoutMs_;
        SetCommTimeouts(handle_.get(), &timeouts);
        char chunk[256];
        DWORD got = 0;
        if (!ReadFile(handle_.get(), chunk, sizeof chunk, &got, nullptr) || got == 0) {
            return false;
        }
        pending_.append(chunk, static_cast<qsizetype>(got));
        return true;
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
    DWORD writeTimeoutMs_;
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
                    nullptr, OPEN_EXISTING, 0, nullptr);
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
    PurgeComm(handle, PURGE_RXCLEAR | PURGE_TXCLEAR);
    return opened;
}
