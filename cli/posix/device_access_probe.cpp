/*
 * Asks the system who owns a device node, whether it can be opened, and who is running the
 * program. Numeric ids pass through nameOfUser and nameOfGroup, which fall back to the number as
 * text when no entry is found.
 */
#include "cli/doctor/device_access_probe.h"

#include <QFile>
#include <cerrno>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Large enough for any entry of the user and group databases in practice; grown on ERANGE.
constexpr std::size_t kInitialEntryBuffer = 4096;

QString nameOfUser(uid_t uid) {
    std::vector<char> buffer(kInitialEntryBuffer);
    passwd entry{};
    passwd* found = nullptr;
    // ERANGE means the entry did not fit, so the buffer doubles, 4096 to 8192 and so on; any other
    // result ends the loop.
    while (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == ERANGE) {
        buffer.resize(buffer.size() * 2);
    }
    return found != nullptr ? QString::fromLocal8Bit(found->pw_name) : QString::number(uid);
}

QString nameOfGroup(gid_t gid) {
    std::vector<char> buffer(kInitialEntryBuffer);
    group entry{};
    group* found = nullptr;
    while (getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) == ERANGE) {
        buffer.resize(buffer.size() * 2);
    }
    return found != nullptr ? QString::fromLocal8Bit(found->gr_name) : QString::number(gid);
}

} // namespace

bool SystemAccessProbe::canReadWrite(const QString& path) const {
    // access judges by the real user id, the same one userName reports.
    return access(QFile::encodeName(path).constData(), R_OK | W_OK) == 0;
}

std::optional<NodeAttributes> SystemAccessProbe::attributes(const QString& path) const {
    struct stat status {};
    if (stat(QFile::encodeName(path).constData(), &status) != 0) {
        return std::nullopt;
    }
    // Drops the file type and keeps the permission, setuid, setgid and sticky bits: 020660 becomes
    // "0660" below.
    const auto permissions = static_cast<uint>(status.st_mode & 07777);
    return NodeAttributes{.owner = nameOfUser(status.st_uid),
                          .group = nameOfGroup(status.st_gid),
                          .mode = QStringLiteral("%1").arg(permissions, 4, 8, QLatin1Char('0'))};
}

QString SystemAccessProbe::userName() const {
    return nameOfUser(getuid());
}

QStringList SystemAccessProbe::userGroups() const {
    // A size of 0 asks only for the number of groups.
    const int count = getgroups(0, nullptr);
    std::vector<gid_t> ids(count > 0 ? static_cast<std::size_t>(count) : 0);
    if (count > 0 && getgroups(count, ids.data()) < 0) {
        ids.clear();
    }
    // getgroups may leave out the effective group, so it is added here; the name check below drops
    // the repeat.
    ids.push_back(getegid());
    QStringList names;
    for (const gid_t id : ids) {
        const QString name = nameOfGroup(id);
        if (!names.contains(name)) {
            names.append(name);
        }
    }
    return names;
}
