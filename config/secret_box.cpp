/*
 * Seals a text with libsodium's secretbox and opens it again. protect() and unprotect() both call
 * loadKey() before they use key_; it reads the key file once and keeps the key for the life of the
 * object. Only protect() lets a missing key file be made. The sealed bytes are the nonce, then the
 * authentication tag with the ciphertext, and both directions depend on that layout.
 */
#include "config/secret_box.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString keyFileName = QStringLiteral("template-password.key");

// Takes the reason from errno, so no call that may change errno belongs between the failing call
// and this one.
Failure keyFailure(const QString& what, const QString& path) {
    return Failure{
        QStringLiteral("%1 %2: %3").arg(what, path, QString::fromLocal8Bit(std::strerror(errno)))};
}

} // namespace

// GenericDataLocation does not depend on the application's name, so the folder stays the same if
// that name is changed.
QString SecretBox::defaultKeyFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/kelvane-config-tool");
}

SecretBox::SecretBox(QString keyFolder) : keyFolder_(std::move(keyFolder)) {}

// Overwrites the key before its memory is given back; sodium_memzero() is not optimised away as a
// plain memset() could be.
SecretBox::~SecretBox() {
    if (!key_.isEmpty()) {
        sodium_memzero(key_.data(), static_cast<size_t>(key_.size()));
    }
}

const QString& SecretBox::marker() {
    static const QString text = QStringLiteral("{sbox1}");
    return text;
}

// Looks at the prefix alone; whether the rest can be decoded is found out by unprotect().
bool SecretBox::isProtected(const QString& value) {
    return value.startsWith(marker());
}

QString SecretBox::keyFilePath() const {
    return keyFolder_ + u'/' + keyFileName;
}

Outcome<QString> SecretBox::protect(const QString& secret) {
    if (auto status = loadKey(WhenMissing::Create); !status) {
        return Failure{status.error()};
    }
    const QByteArray plain = secret.toUtf8();
    // Room for nonce, tag and ciphertext, the last being as long as the UTF-8 text. A secret of 5
    // bytes takes 24 + 16 + 5 = 45 bytes, which become 60 base64 characters after the marker.
    QByteArray sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), 0);
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
    // A nonce must not be used twice with one key, so a random one is drawn per call. The same
    // secret thus gives a different protected text each time.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.constData()),
                          static_cast<unsigned long long>(plain.size()), nonce,
                          reinterpret_cast<const unsigned char*>(key_.constData()));
    return marker() + QString::fromLatin1(sealed.toBase64());
}

Outcome<QString> SecretBox::unprotect(const QString& value) {
    if (!isProtected(value)) {
        return value;
    }
    const auto decoded = QByteArray::fromBase64Encoding(value.sliced(marker().size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    constexpr qsizetype overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // A sealed empty secret is exactly `overhead` bytes long and passes. Shorter input has to stop
    // here, or the sizes computed below would go negative.
    if (!decoded || decoded.decoded.size() < overhead) {
        return Failure{QStringLiteral("The protected password is damaged")};
    }
    // A newly made key could not open a value sealed earlier, so a missing key file is a failure
    // here.
    if (auto status = loadKey(WhenMissing::Fail); !status) {
        return Failure{status.error()};
    }
    const QByteArray& sealed = decoded.decoded;
    const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.constData());
    QByteArray plain(sealed.size() - overhead, 0);
    const int opened = crypto_secretbox_open_easy(
        reinterpret_cast<unsigned char*>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
        static_cast<unsigned long long>(sealed.size() - crypto_secretbox_NONCEBYTES), nonce,
        reinterpret_cast<const unsigned char*>(key_.constData()));
    // The tag is verified during opening, so a wrong key and altered bytes both end here.
    if (opened != 0) {
        return Failure{QStringLiteral("The protected password does not open with this user's key")};
    }
    QStringDecoder utf8(QStringConverter::Utf8);
    QString secret = utf8.decode(plain);
    // Wiped before the error check, so the decrypted bytes are cleared on both ways out.
    sodium_memzero(plain.data(), static_cast<size_t>(plain.size()));
    if (utf8.hasError()) {
        return Failure{QStringLiteral("The protected password is not valid text")};
    }
    return secret;
}

Status SecretBox::loadKey(WhenMissing whenMissing) {
    // A key that is already loaded is used again without another look at the file.
    if (!key_.isEmpty()) {
        return Status::success();
    }
    // sodium_init() returns 1 when the library was initialised before, so only a negative result
    // is an error.
    if (sodium_init() < 0) {
        return Failure{QStringLiteral("The encryption library cannot start")};
    }
    if (QFileInfo::exists(keyFilePath())) {
        return readKeyFile();
    }
    if (whenMissing == WhenMissing::Fail) {
        return Failure{QStringLiteral("There is no key to open the protected password (%1)")
                           .arg(keyFilePath())};
    }
    if (auto status = createKeyFile(); !status) {
        return status;
    }
    // The key is read back from the file and not handed over by createKeyFile(), because another
    // instance may have put its own key there first. Both then use the same one.
    return readKeyFile();
}

Status SecretBox::readKeyFile() {
    QFile file(keyFilePath());
    if (!file.open(QIODevice::ReadOnly)) {
        return Failure{QStringLiteral("Cannot read the key file %1: %2")
                           .arg(keyFilePath(), file.errorString())};
    }
    // Asks for one byte more than a key has, so that a file that is too long is noticed: one of 40
    // bytes yields 33, not 32.
    QByteArray key = file.read(crypto_secretbox_KEYBYTES + 1);
    if (key.size() != crypto_secretbox_KEYBYTES) {
        sodium_memzero(key.data(), static_cast<size_t>(key.size()));
        return Failure{QStringLiteral("The key file %1 is damaged").arg(keyFilePath())};
    }
    key_ = key;
    sodium_memzero(key.data(), static_cast<size_t>(key.size()));
    return Status::success();
}

// Writes a new key to a temporary file of mode 0600 and links it under the key file's name,
// so that the key file appears complete or not at all, and a key made at the same moment by
// another instance is never overwritten.
Status SecretBox::createKeyFile() {
    if (!QDir().mkpath(keyFolder_)) {
        return Failure{QStringLiteral("Cannot create the folder %1").arg(keyFolder_)};
    }
    // Applies to a folder that existed before as well, since mkpath() also succeeds for one.
    QFile::setPermissions(keyFolder_,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The temporary file lies in the same folder because link() cannot cross file systems.
    QByteArray pattern = QFile::encodeName(keyFilePath() + QStringLiteral(".XXXXXX"));
    const int fd = mkstemp(pattern.data());
    if (fd < 0) {
        return keyFailure(QStringLiteral("Cannot create a key file in"), keyFolder_);
    }
    const QString temporary = QFile::decodeName(pattern);
    unsigned char key[crypto_secretbox_KEYBYTES];
    crypto_secretbox_keygen(key);
    // fsync() comes before link(), so the key's bytes are flushed before the file gets its final
    // name.
    const bool written = fchmod(fd, S_IRUSR | S_IWUSR) == 0 &&
                         write(fd, key, sizeof key) == static_cast<ssize_t>(sizeof key) &&
                         fsync(fd) == 0;
    sodium_memzero(key, sizeof key);
    Status status = Status::success();
    if (!written) {
        status = keyFailure(QStringLiteral("Cannot write the key file"), temporary);
    } else if (link(pattern.constData(), QFile::encodeName(keyFilePath()).constData()) != 0 &&
               errno != EEXIST) {
        status = keyFailure(QStringLiteral("Cannot create the key file"), keyFilePath());
    }
    close(fd);
    // Removes only the temporary name; a key file linked above keeps the contents.
    unlink(pattern.constData());
    return status;
}
