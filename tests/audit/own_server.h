#pragma once

#include "audit/store_location.h"

#include <QString>
#include <QTemporaryDir>

// A PostgreSQL server of the test's own (postgresql_server), which it can stop as a crash would
// and start again; stopped and removed when the object ends.
class OwnServer {
  public:
    OwnServer() : OwnServer(0) {}
    // A server whose files may not grow past `fileLimitKiB` KiB (0: no limit): its tables fill
    // up as on a full disk, while the server runs on.
    explicit OwnServer(int fileLimitKiB);
    ~OwnServer();
    OwnServer(const OwnServer&) = delete;
    OwnServer& operator=(const OwnServer&) = delete;

    // The server's maintenance database.
    const StoreLocation& location() const { return location_; }
    // Stops the server as a crash would, keeping its data.
    void pause() { run(QStringLiteral("pause")); }
    // Starts the paused server again on the same socket.
    void resume() { run(QStringLiteral("resume")); }

  private:
    // Runs the script's `action` on this server; fails the test when the script does.
    QString run(const QString& action, int fileLimitKiB = 0);

    QTemporaryDir folder_;
    StoreLocation location_;
};
