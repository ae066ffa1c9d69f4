#include "audit/station_identity.h"

#include <QFile>
#include <QSysInfo>
#include <cerrno>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace {

QString firstLine(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromLatin1(file.readLine()).trimmed();
}

QString bootIdentity() {
    return firstLine(QStringLiteral("/proc/sys/kernel/random/boot_id"));
}

// The moment a process started, in clock ticks since the boot: the 22nd field of its stat
// line, counted after the command name, which may itself hold spaces and parentheses.
QString startOf(qint64 id) {
    const QString line = firstLine(QStringLiteral("/proc/%1/stat").arg(id));
    const qsizetype nameEnd = line.lastIndexOf(u')');
    if (nameEnd < 0) {
        return {};
    }
    const QStringList fields = line.sliced(nameEnd + 1).split(u' ', Qt::SkipEmptyParts);
    constexpr qsizetype startField = 22 - 3; // the fields after pid and name
    return fields.size() > startField ? fields.at(startField) : QString();
}

} // namespace

ProcessIdentity thisProcess() {
    const qint64 id = ::getpid();
    return ProcessIdentity{id, bootIdentity(), startOf(id)};
}

StationIdentity thisStation(const QString& toolVersion) {
    StationIdentity identity;
    // Several loggers are recorded at once, each on its own thread: the account is looked up
    // with the reentrant call, in a buffer of this call's own.
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    passwd record{};
    passwd* entry = nullptr;
    while (::getpwuid_r(::geteuid(), &record, buffer.data(), buffer.size(), &entry) == ERANGE &&
           buffer.size() < (1U << 20)) {
        buffer.resize(buffer.size() * 2);
    }
    if (entry != nullptr) {
        identity.account = QString::fromLocal8Bit(entry->pw_name);
        identity.displayName =
            QString::fromLocal8Bit(entry->pw_gecos).section(u',', 0, 0).trimmed();
    } else {
        identity.account = QString::number(::geteuid());
    }
    identity.computer = QSysInfo::machineHostName();
    identity.toolVersion = toolVersion;
    identity.process = thisProcess();
    return identity;
}

bool isRunning(const ProcessIdentity& process) {
    if (process.boot != bootIdentity() || process.id <= 0) {
        return false;
    }
    const QString started = startOf(process.id);
    return !started.isEmpty() && started == process.started;
}
