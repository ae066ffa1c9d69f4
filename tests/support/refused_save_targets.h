#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <cstring>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

// What a path stands for on disk, to tell afterwards that a save left it as it was: whether
// it is a symbolic link and where to, and the kind and identity of the node it leads to.
struct NodeIdentity {
    bool isLink = false;
    QString linkTarget;
    mode_t kind = 0; // the S_IFMT bits; 0 when the path leads to nothing
    ino_t inode = 0;
    dev_t device = 0;

    bool operator==(const NodeIdentity&) const = default;

    friend void PrintTo(const NodeIdentity& node, std::ostream* out) {
        *out << (node.isLink ? "link to \"" + node.linkTarget.toStdString() + "\", " : "")
             << "kind " << std::oct << node.kind << std::dec << ", inode " << node.inode;
    }
};

inline NodeIdentity identityOf(const QString& path) {
    NodeIdentity node;
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(name.constData(), &info) == 0 && S_ISLNK(info.st_mode)) {
        node.isLink = true;
        node.linkTarget = QFile::symLinkTarget(path);
    }
    if (::stat(name.constData(), &info) == 0) {
        node.kind = info.st_mode & S_IFMT;
        node.inode = info.st_ino;
        node.device = info.st_dev;
    }
    return node;
}

// Everything in a folder, hidden and special entries included.
inline QStringList folderEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                  QDir::NoDotAndDotDot);
}

// A path a save must refuse, what the refusal names, and what stood there before.
struct RefusedSaveTarget {
    std::string what;
    QString path;
    QString cause;
    NodeIdentity before;
};

// Makes, in `folder`, every kind of path a save must refuse without touching it: a FIFO, a
// folder, a socket, links to each of those and to /dev/null, and a link that leads nowhere;
// with them the root folder "/". Every name made ends in ".ftpl".
inline std::vector<RefusedSaveTarget> makeRefusedSaveTargets(const QDir& folder) {
    const auto at = [&](const char* name) { return folder.filePath(QString::fromUtf8(name)); };
    const auto link = [&](const QString& target, const char* name) {
        EXPECT_TRUE(QFile::link(target, at(name))) << name;
    };
    EXPECT_EQ(::mkfifo(QFile::encodeName(at("fifo.ftpl")).constData(), 0600), 0);
    EXPECT_TRUE(folder.mkdir(QStringLiteral("folder.ftpl")));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, QFile::encodeName(at("socket.ftpl")).constData(),
                 sizeof address.sun_path - 1);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    EXPECT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(socket);
    link(at("fifo.ftpl"), "link-to-fifo.ftpl");
    link(QStringLiteral("/dev/null"), "link-to-null.ftpl");
    link(QStringLiteral("folder.ftpl"), "link-to-folder.ftpl");
    link(at("missing.ftpl"), "dangling.ftpl");

    const QString notRegular = QStringLiteral("not a regular file");
    std::vector<RefusedSaveTarget> targets = {
        {"FIFO", at("fifo.ftpl"), notRegular, {}},
        {"folder", at("folder.ftpl"), notRegular, {}},
        {"socket", at("socket.ftpl"), notRegular, {}},
        {"link to a FIFO", at("link-to-fifo.ftpl"), notRegular, {}},
        {"link to /dev/null", at("link-to-null.ftpl"), notRegular, {}},
        {"relative link to a folder", at("link-to-folder.ftpl"), notRegular, {}},
        {"link that leads nowhere", at("dangling.ftpl"), QStringLiteral("leads to no file"), {}},
        {"the root folder, named with its slash", QStringLiteral("/"), notRegular, {}},
    };
    for (RefusedSaveTarget& target : targets) {
        target.before = identityOf(target.path);
    }
    return targets;
}
