#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Who owns a device node and who may use it, as the file system tells.
struct NodeAttributes {
    QString owner; // user name, or the number when the user has no name
    QString group; // group name, or the number when the group has no name
    QString mode;  // permission bits in octal, four digits ("0600")
};

// What this process may do with device nodes, and who it runs as. The doctor asks only through
// this, so its findings can be checked without real device nodes or another user.
class DeviceAccessProbe {
  public:
    virtual ~DeviceAccessProbe() = default;

    // Whether this user may open the node for reading and writing.
    virtual bool canReadWrite(const QString& path) const = 0;
    // Owner, group and mode of the node; nothing when it does not exist.
    virtual std::optional<NodeAttributes> attributes(const QString& path) const = 0;
    // This user's name.
    virtual QString userName() const = 0;
    // The names of every group this process belongs to, its own group included.
    virtual QStringList userGroups() const = 0;
};

// The real answers: on Linux access(2), stat(2), getgroups(2) and the user and group
// databases; on Windows whether the device opens, and the user's name.
class SystemAccessProbe final : public DeviceAccessProbe {
  public:
    bool canReadWrite(const QString& path) const override;
    std::optional<NodeAttributes> attributes(const QString& path) const override;
    QString userName() const override;
    QStringList userGroups() const override;
};
