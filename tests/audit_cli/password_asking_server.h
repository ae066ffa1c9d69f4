#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <atomic>
#include <mutex>
#include <thread>

// A stand-in for a PostgreSQL server on a Unix socket in a folder of its own, for what a
// client sends it: it asks every client for its password in clear text, notes the password,
// and refuses it as a server refuses a wrong one. Its URL names the socket's folder, so that
// the client finds it there. POSIX only.
class PasswordAskingServer {
  public:
    PasswordAskingServer();
    ~PasswordAskingServer();
    PasswordAskingServer(const PasswordAskingServer&) = delete;
    PasswordAskingServer& operator=(const PasswordAskingServer&) = delete;

    bool listening() const { return listener_ >= 0; }
    // postgresql://USER@localhost/DATABASE?host=FOLDER, without a password.
    QString url(const QString& user = QStringLiteral("station1"),
                const QString& database = QStringLiteral("kelvane_audit")) const;
    // The passwords that clients sent, in order.
    QStringList passwords() const;
    // How many clients connected.
    int connections() const { return connections_; }

  private:
    void serve();
    void answer(int client);

    QTemporaryDir folder_;
    int listener_ = -1;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    mutable std::mutex mutex_;
    QStringList passwords_;
    std::thread thread_;
};
