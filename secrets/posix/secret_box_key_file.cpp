/*
 * Seals and opens secrets with libsodium's secretbox under a random key kept in a file. Both seal
 * and open fetch the key through KeyFile::load into a local Key that is wiped when it leaves
 * scope; sealing may make a missing key file, opening may not. A sealed value is the nonce
 * followed by the authentication tag and ciphertext, given out as base64 without the marker.
 */
#include "files/file_handle.h"
#include "files/file_kind.h"
#include "secrets/secret_box.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads up to `size` bytes, more than one read if need be; -1 on a read error.
ssize_t readUpTo(int fd, unsigned char* buffer, size_t size) {
    size_t filled = 0;
    while (filled < size) {
        const ssize_t got = ::read(fd, buffer + filled, size - filled);
        // A signal that arrives before any byte was read is no failure: the same request is made
        // again.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return -1;
        }
        // End of file: the smaller count goes back to the caller, which can tell a short file from
        // a read error.
        if (got == 0) {
            break;
        }
        filled += static_cast<size_t>(got);
    }
    return static_cast<ssize_t>(filled);
}

// Syncing a file does not by itself make its new name in the folder durable, so the folder is
// synced too.
bool syncFolder(const QString& folder) {
    FileHandle handle(
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return handle.get() >= 0 && ::fsync(handle.get()) == 0;
}

// The key while it is used; wiped when it goes.
class Key {
  public:
    Key() = default;
    // sodium_memzero is not optimised away, as a plain memset of bytes that are never read again
    // could be.
    ~Key() { sodium_memzero(bytes, sizeof bytes); }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;

    unsigned char bytes[crypto_secretbox_KEYBYTES] = {};
};

// Sealing passes Create; opening passes Fail, because a new key could not open a value sealed
// under an earlier one.
enum class WhenMissing { Create, Fail };

// The user's key file in its folder.
class KeyFile {
  public:
    KeyFile(QString folder, QString path) : folder_(std::move(folder)), path_(std::move(path)) {}

    // Reads the key, making a key file first when there is none and `whenMissing` says so.
    Status load(Key& key, WhenMissing whenMissing) const;

  private:
    Status read(Key& key) const;
    Status create() const;

    QString folder_;
    QString path_;
};

} // namespace

Outcome<QString> SecretBox::seal(const QString& secret) const {
    Key key;
    if (auto status = KeyFile(keyFolder_, keyFilePath()).load(key, WhenMissing::Create); !status) {
        return status.failure();
    }
    const QByteArray plain = secret.toUtf8();
    // Room for nonce (24), tag (16) and text: a secret of 10 UTF-8 bytes gives 50 bytes before
    // base64.
    QByteArray sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), 0);
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
    // Each sealing needs a fresh nonce, since repeating one under the same key breaks the
    // encryption. It is not secret and stands in front, where open looks for it.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.constData()),
                          static_cast<unsigned long long>(plain.size()), nonce, key.bytes);
    return QString::fromLatin1(sealed.toBase64());
}

// An empty secret still seals to 24 + 16 = 40 bytes, so anything shorter cannot be a sealed value.
qsizetype SecretBox::sealedMinimumBytes() {
    return crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
}

Outcome<QString> SecretBox::open(const QString& text) const {
    const auto decoded =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const qsizetype overhead = sealedMinimumBytes();
    // Checked before the key file is touched, and before the subtraction below, which would give a
    // negative size for fewer than 40 bytes.
    if (!decoded || decoded.decoded.size() < overhead) {
        return Failure{
            QCoreApplication::translate("SecretBox", "The protected password is damaged")};
    }
    Key key;
    if (auto status = KeyFile(keyFolder_, keyFilePath()).load(key, WhenMissing::Fail); !status) {
        return status.failure();
    }
    const QByteArray& sealed = decoded.decoded;
    const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.constData());
    QByteArray plain(sealed.size() - overhead, 0);
    // The length leaves out the nonce, which is passed separately: 50 sealed bytes give 26 here
    // and 10 bytes of plain text. A nonzero result means that the tag did not match, through
    // another key or altered bytes.
    const int opened = crypto_secretbox_open_easy(
        reinterpret_cast<unsigned char*>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
        static_cast<unsigned long long>(sealed.size() - crypto_secretbox_NONCEBYTES), nonce,
        key.bytes);
    if (opened != 0) {
        return Failure{QCoreApplication::translate(
            "SecretBox", "The protected password does not open with this user's key")};
    }
    QStringDecoder utf8(QStringConverter::Utf8);
    QString secret = utf8.decode(plain);
    // Wiped before the decoding error is looked at, so that both ways out leave this buffer
    // cleared.
    sodium_memzero(plain.data(), static_cast<size_t>(plain.size()));
    if (utf8.hasError()) {
        return Failure{
            QCoreApplication::translate("SecretBox", "The protected password is not valid text")};
    }
    return secret;
}

Status KeyFile::load(Key& key, WhenMissing whenMissing) const {
    // Must come before the random bytes and encryption in seal, open and create, which all run
    // after load has begun. A repeated call returns 1, so only a negative result is a failure.
    if (sodium_init() < 0) {
        return Failure{
            QCoreApplication::translate("SecretBox", "The encryption library cannot start")};
    }
    if (Status kind =
            regularFileOrAbsent(QCoreApplication::translate("SecretBox", "The key file"), path_);
        !kind) {
        return kind;
    }
    struct stat info {};
    // lstat does not follow a symbolic link, so a link that leads nowhere still counts as present
    // and is not mistaken for a missing key.
    if (::lstat(QFile::encodeName(path_).constData(), &info) == 0) {
        return read(key);
    }
    // Only ENOENT means that there is no file. Another error, such as a folder that may not be
    // searched, must not lead to a new key.
    if (errno != ENOENT) {
        return systemFailure(
            QCoreApplication::translate("SecretBox", "Cannot look at the key file"), path_);
    }
    if (whenMissing == WhenMissing::Fail) {
        return Failure{QCoreApplication::translate(
                           "SecretBox", "There is no key to open the protected password (%1)")
                           .arg(path_)};
    }
    if (auto status = create(); !status) {
        return status;
    }
    // Read back from disk rather than handed over by create: if another instance linked its key
    // first, that key is the one to use.
    return read(key);
}

// Opens without blocking (a FIFO put in the key's place must not hang the tool) and looks at
// what was opened before reading it.
Status KeyFile::read(Key& key) const {
    const QByteArray path = QFile::encodeName(path_);
    // O_NOCTTY keeps a terminal device at this path from becoming the controlling terminal of the
    // process.
    FileHandle file(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) {
        return systemFailure(QCoreApplication::translate("SecretBox", "Cannot read the key file"),
                             path_);
    }
    struct stat info {};
    // Asks about the open descriptor, so the answers describe the very file that is read, even if
    // the path has been replaced since load looked at it.
    if (::fstat(file.get(), &info) != 0) {
        return systemFailure(QCoreApplication::translate("SecretBox", "Cannot read the key file"),
                             path_);
    }
    if (!S_ISREG(info.st_mode)) {
        return Failure{
            QCoreApplication::translate("SecretBox", "The key file %1 is not a regular file")
                .arg(path_)};
    }
    if (info.st_uid != ::geteuid()) {
        return Failure{
            QCoreApplication::translate("SecretBox", "The key file %1 belongs to another user")
                .arg(path_)};
    }
    // Any permission bit of group or others counts: mode 0640 masked with 0077 leaves 0040, so the
    // mode is set to 0600 and loading goes on.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        if (::fchmod(file.get(), S_IRUSR | S_IWUSR) != 0) {
            return systemFailure(
                QCoreApplication::translate("SecretBox", "Cannot make the key file private"),
                path_);
        }
        std::fprintf(stderr,
                     "The key file %s could be read by other users; it is now readable "
                     "by its owner alone\n",
                     path.constData());
    }
    // One byte more than the 32 of a key, so that a file that is too long shows: it yields 33, a
    // cut one yields fewer than 32, and both are reported as damaged.
    unsigned char read[crypto_secretbox_KEYBYTES + 1];
    const ssize_t got = readUpTo(file.get(), read, sizeof read);
    const bool whole = got == static_cast<ssize_t>(crypto_secretbox_KEYBYTES);
    if (whole) {
        std::memcpy(key.bytes, read, sizeof key.bytes);
    }
    sodium_memzero(read, sizeof read);
    if (got < 0) {
        return systemFailure(QCoreApplication::translate("SecretBox", "Cannot read the key file"),
                             path_);
    }
    if (!whole) {
        return Failure{
            QCoreApplication::translate("SecretBox", "The key file %1 is damaged").arg(path_)};
    }
    return Status::success();
}

// Writes a new key to a temporary file of mode 0600 and links it under the key file's name,
// so that the key file appears complete or not at all, and a key made at the same moment by
// another instance is never overwritten.
Status KeyFile::create() const {
    if (!QDir().mkpath(folder_)) {
        return Failure{
            QCoreApplication::translate("SecretBox", "Cannot create the folder %1").arg(folder_)};
    }
    QFile::setPermissions(folder_,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The temporary file stands beside the key file because link works only within one file
    // system. mkostemp writes the chosen name over the X's in `pattern`, which is why the later
    // calls use `pattern` as the real path.
    QByteArray pattern = QFile::encodeName(path_ + QStringLiteral(".XXXXXX"));
    FileHandle file(mkostemp(pattern.data(), O_CLOEXEC));
    if (file.get() < 0) {
        return systemFailure(
            QCoreApplication::translate("SecretBox", "Cannot create a key file in"), folder_);
    }
    const QString temporary = QFile::decodeName(pattern);
    Key key;
    crypto_secretbox_keygen(key.bytes);
    // Every step is checked, the close too: a full disk may only show there.
    const bool written =
        fchmod(file.get(), S_IRUSR | S_IWUSR) == 0 &&
        write(file.get(), key.bytes, sizeof key.bytes) == static_cast<ssize_t>(sizeof key.bytes) &&
        fsync(file.get()) == 0 && file.close();
    Status status = Status::success();
    // The link comes only after the bytes are synced, so the final name cannot lead to a
    // half-written key after a crash. link never replaces an existing name; EEXIST is accepted
    // because load then reads the key already there.
    if (!written) {
        status = systemFailure(
            QCoreApplication::translate("SecretBox", "Cannot write the key file"), temporary);
    } else if (link(pattern.constData(), QFile::encodeName(path_).constData()) != 0 &&
               errno != EEXIST) {
        status = systemFailure(
            QCoreApplication::translate("SecretBox", "Cannot create the key file"), path_);
    } else if (!syncFolder(folder_)) {
        status = systemFailure(
            QCoreApplication::translate("SecretBox", "Cannot make the key file lasting in"),
            folder_);
    }
    // Reached on success and failure alike once the temporary file exists. After a successful link
    // the data lives on under the key file's name.
    unlink(pattern.constData());
    return status;
}

// Must equal this system's entry in protections() of secret_box.cpp: values are recognised by that
// table, then compared with this text.
const QString& SecretBox::marker() {
    static const QString text = QStringLiteral("{sbox1}");
    return text;
}
