/*
 * Keeps the station key's seed in a file and creates it on first use. keptSeed has createSeedFile
 * make the file when the path is absent, and in either case reads it with readSeed, so the same
 * checks cover old and new keys. The file is complete before it gets its final name, which lets
 * several processes start at once and end with the same seed.
 */
#include "audit/station_key.h"
#include "files/file_kind.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file descriptor closed when it goes.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

AuditFailure keyFailure(const QString& what, const QString& path, int error = 0) {
    QString cause = what + QStringLiteral(" ") + path;
    if (error != 0) {
        cause += QStringLiteral(" (") + QString::fromLocal8Bit(std::strerror(error)) + u')';
    }
    return AuditFailure{AuditFailure::Kind::KeyUnavailable, {}, cause};
}

// Reads the seed from a regular file of this user that no one else may read; opened without
// blocking and without following a link put in its place.
AuditOutcome<StationKey::Seed> readSeed(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    // Without O_NONBLOCK, opening a FIFO that has no writer would hang here, before the file type
    // could be tested.
    Descriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (file.get() < 0) {
        return keyFailure(QStringLiteral("cannot read the station key"), path, errno);
    }
    // Asking about the open descriptor rather than the path ties these tests to the very file that
    // is read below.
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return keyFailure(QStringLiteral("the station key is not a regular file:"), path);
    }
    if (info.st_uid != ::geteuid()) {
        return keyFailure(QStringLiteral("the station key belongs to another user:"), path);
    }
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0 && ::fchmod(file.get(), S_IRUSR | S_IWUSR) != 0) {
        return keyFailure(QStringLiteral("cannot make the station key private:"), path, errno);
    }
    StationKey::Seed seed{};
    // One byte more is asked for after the seed, so a file that is too long is refused as well as
    // a short one.
    unsigned char extra = 0;
    const ssize_t got = ::read(file.get(), seed.data(), seed.size());
    const bool whole =
        got == static_cast<ssize_t>(seed.size()) && ::read(file.get(), &extra, 1) == 0;
    if (!whole) {
        sodium_memzero(seed.data(), seed.size());
        return keyFailure(QStringLiteral("the station key is damaged:"), path);
    }
    return seed;
}

// Writes a new seed to a private temporary file and links it under the key's name, so that the
// key appears whole or not at all and a key made at the same moment by another process stands.
bool createSeedFile(const QString& folder, const QString& path, int& error) {
    if (!QDir().mkpath(folder)) {
        error = errno;
        return false;
    }
    // The temporary file sits beside the key because a hard link cannot cross file systems;
    // mkostemp writes the name it chose back into pattern.
    QByteArray pattern = QFile::encodeName(path + QStringLiteral(".XXXXXX"));
    Descriptor file(::mkostemp(pattern.data(), O_CLOEXEC));
    if (file.get() < 0) {
        error = errno;
        return false;
    }
    StationKey::Seed seed{};
    randombytes_buf(seed.data(), seed.size());
    // The fsync comes before the link, so that the key's name does not appear over contents still
    // on their way to the disk.
    const bool written =
        ::fchmod(file.get(), S_IRUSR | S_IWUSR) == 0 &&
        ::write(file.get(), seed.data(), seed.size()) == static_cast<ssize_t>(seed.size()) &&
        ::fsync(file.get()) == 0;
    sodium_memzero(seed.data(), seed.size());
    error = errno;
    // Unlike rename, link does not replace an existing file; EEXIST means another process's key is
    // already in place and counts as success.
    const bool linked =
        written &&
        (::link(pattern.constData(), QFile::encodeName(path).constData()) == 0 || errno == EEXIST);
    if (written && !linked) {
        error = errno;
    }
    ::unlink(pattern.constData());
    if (linked) {
        // The new name is an entry in the folder, which needs an fsync of its own to reach the
        // disk.
        Descriptor directory(
            ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (directory.get() >= 0) {
            ::fsync(directory.get());
        }
    }
    return linked;
}

} // namespace

AuditOutcome<StationKey::Seed> StationKey::keptSeed(const QString& folder, const QString& path) {
    if (const Status kind = regularFileOrAbsent(QStringLiteral("the station key"), path); !kind) {
        return AuditFailure{AuditFailure::Kind::KeyUnavailable, {}, kind.error()};
    }
    struct stat info {};
    // lstat looks at a link itself, so a dangling one is not taken for an absent key.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
        if (errno != ENOENT) {
            return keyFailure(QStringLiteral("cannot look at the station key"), path, errno);
        }
        int error = 0;
        if (!createSeedFile(folder, path, error)) {
            return keyFailure(QStringLiteral("cannot make the station key"), path, error);
        }
    }
    // Reading back matters when another process made its key first: the seed generated here is
    // dropped and the one in the file is returned.
    return readSeed(path);
}
