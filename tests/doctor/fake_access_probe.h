#pragma once

#include "cli/doctor/device_access_probe.h"

#include <QSet>
#include <map>

// Device nodes and a user as a test sets them up: only the nodes given attributes exist, and
// only those marked openable can be opened.
class FakeAccessProbe final : public DeviceAccessProbe {
  public:
    QString user = QStringLiteral("bob");
    QStringList groups{QStringLiteral("bob"), QStringLiteral("users")};

    void addNode(const QString& path, const NodeAttributes& attributes, bool openable) {
        nodes_[path] = attributes;
        if (openable) {
            openable_.insert(path);
        }
    }

    bool canReadWrite(const QString& path) const override { return openable_.contains(path); }
    std::optional<NodeAttributes> attributes(const QString& path) const override {
        const auto found = nodes_.find(path);
        return found == nodes_.end() ? std::nullopt : std::optional(found->second);
    }
    QString userName() const override { return user; }
    QStringList userGroups() const override { return groups; }

  private:
    std::map<QString, NodeAttributes> nodes_;
    QSet<QString> openable_;
};
