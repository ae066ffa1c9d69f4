#include "password_asking_server.h"

#include <QFile>
#include <QtEndian>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr quint32 kSslRequest = 80877103;
constexpr quint32 kGssRequest = 80877104;

bool readExactly(int fd, char* buffer, size_t size) {
    size_t got = 0;
    while (got < size) {
        pollfd wait{fd, POLLIN, 0};
        if (::poll(&wait, 1, 10000) <= 0) {
            return false;
        }
        const ssize_t part = ::read(fd, buffer + got, size - got);
        if (part <= 0) {
            return false;
        }
        got += static_cast<size_t>(part);
    }
    return true;
}

bool writeAll(int fd, const QByteArray& bytes) {
    return ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size())) == bytes.size();
}

QByteArray bigEndian(quint32 value) {
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// A message of the protocol: its type, its length (counting itself), its body.
QByteArray message(char type, const QByteArray& body) {
    return type + bigEndian(static_cast<quint32>(body.size() + 4)) + body;
}

// The startup packet's body after its length; false when the client went.
bool readStartup(int fd, QByteArray& body) {
    char length[4];
    if (!readExactly(fd, length, 4)) {
        return false;
    }
    const quint32 size = qFromBigEndian<quint32>(length);
    if (size < 8 || size > 10000) {
        return false;
    }
    body.resize(static_cast<qsizetype>(size - 4));
    return readExactly(fd, body.data(), static_cast<size_t>(body.size()));
}

} // namespace

PasswordAskingServer::PasswordAskingServer() {
    const QByteArray path = QFile::encodeName(folder_.filePath(QStringLiteral(".s.PGSQL.5432")));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= static_cast<qsizetype>(sizeof address.sun_path)) {
        return;
    }
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return;
    }
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 8) != 0) {
        ::close(fd);
        return;
    }
    listener_ = fd;
    thread_ = std::thread([this] { serve(); });
}

PasswordAskingServer::~PasswordAskingServer() {
    stop_ = true;
    if (thread_.joinable()) {
        thread_.join();
    }
    if (listener_ >= 0) {
        ::close(listener_);
    }
}

QString PasswordAskingServer::url(const QString& user, const QString& database) const {
    return QStringLiteral("postgresql://%1@localhost/%2?host=%3")
        .arg(user, database, folder_.path());
}

QStringList PasswordAskingServer::passwords() const {
    const std::lock_guard lock(mutex_);
    return passwords_;
}

void PasswordAskingServer::serve() {
    while (!stop_) {
        pollfd wait{listener_, POLLIN, 0};
        if (::poll(&wait, 1, 20) <= 0) {
            continue;
        }
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            continue;
        }
        ++connections_;
        answer(client);
        ::close(client);
    }
}

void PasswordAskingServer::answer(int client) {
    QByteArray startup;
    // A request for encryption is declined; the client then sends its startup packet.
    while (readStartup(client, startup)) {
        const quint32 code = qFromBigEndian<quint32>(startup.constData());
        if (code != kSslRequest && code != kGssRequest) {
            break;
        }
        if (!writeAll(client, QByteArray("N"))) {
            return;
        }
        startup.clear();
    }
    if (startup.isEmpty()) {
        return;
    }
    // AuthenticationCleartextPassword, then the client's PasswordMessage.
    if (!writeAll(client, message('R', bigEndian(3)))) {
        return;
    }
    char header[5];
    if (!readExactly(client, header, 5) || header[0] != 'p') {
        return;
    }
    const quint32 size = qFromBigEndian<quint32>(header + 1);
    if (size < 5 || size > 10000) {
        return;
    }
    QByteArray password(static_cast<qsizetype>(size - 4), '\0');
    if (!readExactly(client, password.data(), static_cast<size_t>(password.size()))) {
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        passwords_.append(QString::fromUtf8(password.constData()));
    }
    writeAll(client, message('E', QByteArray("SFATAL", 7) + QByteArray("C28P01", 7) +
                                      QByteArray("Mpassword authentication failed", 32) +
                                      QByteArray(1, '\0')));
}
