#include "audit/station_identity.h"

#include <QDateTime>
#include <QSysInfo>
#include <iterator>
#define SECURITY_WIN32
// clang-format off
#include <windows.h>
#include <security.h>
#include <secext.h>
// clang-format on

namespace {

// A process handle closed when it goes.
class ProcessHandle {
  public:
    explicit ProcessHandle(HANDLE handle) : handle_(handle) {}
    ~ProcessHandle() {
        if (handle_ != nullptr) {
            CloseHandle(handle_);
        }
    }
    ProcessHandle(const ProcessHandle&) = delete;
    ProcessHandle& operator=(const ProcessHandle&) = delete;
    HANDLE get() const { return handle_; }

  private:
    HANDLE handle_;
};

// The moment a process started, in 100 ns steps since 1601 as the system keeps it: with the id,
// it names one process, since a later one that reuses the id starts at another moment.
QString startOf(HANDLE process) {
    FILETIME created{};
    FILETIME exited{};
    FILETIME kernel{};
    FILETIME user{};
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) {
        return {};
    }
    const quint64 ticks =
        (static_cast<quint64>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
    return QString::number(ticks);
}

// When the computer started, to the minute: for the record's reader only, as a process's start
// moment already tells it from the processes of an earlier boot.
QString bootMoment() {
    const QDateTime boot =
        QDateTime::currentDateTimeUtc().addMSecs(-static_cast<qint64>(GetTickCount64()));
    return boot.toString(QStringLiteral("yyyy-MM-ddTHH:mmZ"));
}

QString accountName() {
    wchar_t name[257] = {};
    DWORD length = static_cast<DWORD>(std::size(name));
    if (!GetUserNameW(name, &length) || length == 0) {
        return {};
    }
    return QString::fromWCharArray(name, static_cast<qsizetype>(length - 1));
}

// The account's full name where a directory knows it; a local account has none.
QString displayName() {
    wchar_t name[512] = {};
    ULONG length = static_cast<ULONG>(std::size(name));
    if (!GetUserNameExW(NameDisplay, name, &length)) {
        return {};
    }
    return QString::fromWCharArray(name, static_cast<qsizetype>(length)).trimmed();
}

} // namespace

ProcessIdentity thisProcess() {
    // Taken once, so that this process names itself the same way whenever it asks.
    static const QString boot = bootMoment();
    return ProcessIdentity{static_cast<qint64>(GetCurrentProcessId()), boot,
                           startOf(GetCurrentProcess())};
}

StationIdentity thisStation(const QString& toolVersion) {
    StationIdentity identity;
    identity.account = accountName();
    identity.displayName = displayName();
    identity.computer = QSysInfo::machineHostName();
    identity.toolVersion = toolVersion;
    identity.process = thisProcess();
    return identity;
}

bool isRunning(const ProcessIdentity& process) {
    if (process.id <= 0) {
        return false;
    }
    const ProcessHandle handle(
        OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(process.id)));
    if (handle.get() == nullptr) {
        return false;
    }
    DWORD exitCode = 0;
    if (!GetExitCodeProcess(handle.get(), &exitCode) || exitCode != STILL_ACTIVE) {
        return false;
    }
    const QString started = startOf(handle.get());
    return !started.isEmpty() && started == process.started;
}
