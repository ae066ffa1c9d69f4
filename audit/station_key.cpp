/*
 * Wraps libsodium's Ed25519 signing and SHA-256 hashing. loadOrCreate starts the library, gets the
 * seed from keptSeed and has fromSeed expand it into the key pair that sign uses. Secret bytes are
 * wiped wherever a copy is given up: the seed after use, the source of a move, and the key on
 * destruction.
 */
#include "audit/station_key.h"

#include "seams/data_folders.h"

#include <sodium.h>

QString StationKey::defaultFolder() {
    return userDataFolder();
}

QString StationKey::fileIn(const QString& folder) {
    return folder + QStringLiteral("/audit-station.key");
}

AuditOutcome<StationKey> StationKey::loadOrCreate(const QString& folder) {
    // A repeated call returns 1, not an error, so each load may make it.
    if (sodium_init() < 0) {
        return AuditFailure{AuditFailure::Kind::KeyUnavailable,
                            {},
                            QStringLiteral("the signing library cannot start")};
    }
    auto seed = keptSeed(folder, fileIn(folder));
    if (!seed) {
        return seed.failure();
    }
    StationKey key = fromSeed(*seed);
    // The seed alone can rebuild the key, so it goes as soon as the pair exists.
    sodium_memzero(seed->data(), seed->size());
    return key;
}

StationKey StationKey::fromSeed(const Seed& seed) {
    StationKey key;
    // libsodium writes through the bare pointer, so the room must be there beforehand.
    key.publicKey_.resize(crypto_sign_PUBLICKEYBYTES);
    crypto_sign_seed_keypair(reinterpret_cast<unsigned char*>(key.publicKey_.data()),
                             key.secret_.data(), seed.data());
    return key;
}

StationKey::StationKey(StationKey&& other) noexcept
    : publicKey_(std::move(other.publicKey_)), secret_(other.secret_) {
    // Moving a std::array copies its bytes, so the source would still hold the secret. A key moved
    // from can no longer sign.
    sodium_memzero(other.secret_.data(), other.secret_.size());
}

StationKey& StationKey::operator=(StationKey&& other) noexcept {
    publicKey_ = std::move(other.publicKey_);
    secret_ = other.secret_;
    sodium_memzero(other.secret_.data(), other.secret_.size());
    return *this;
}

StationKey::~StationKey() {
    sodium_memzero(secret_.data(), secret_.size());
}

QByteArray StationKey::sign(const QByteArray& message) const {
    QByteArray signature(crypto_sign_BYTES, 0);
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(message.constData()),
                         static_cast<unsigned long long>(message.size()), secret_.data());
    return signature;
}

QString StationKey::fingerprintOf(const QByteArray& publicKey) {
    return QString::fromLatin1(sha256(publicKey).toHex());
}

bool StationKey::verify(const QByteArray& publicKey, const QByteArray& message,
                        const QByteArray& signature) {
    // libsodium takes both as pointers without lengths and would read past the end of a shorter
    // array.
    if (publicKey.size() != crypto_sign_PUBLICKEYBYTES || signature.size() != crypto_sign_BYTES) {
        return false;
    }
    return crypto_sign_verify_detached(
               reinterpret_cast<const unsigned char*>(signature.constData()),
               reinterpret_cast<const unsigned char*>(message.constData()),
               static_cast<unsigned long long>(message.size()),
               reinterpret_cast<const unsigned char*>(publicKey.constData())) == 0;
}

QByteArray StationKey::sha256(const QByteArray& bytes) {
    QByteArray hash(crypto_hash_sha256_BYTES, 0);
    crypto_hash_sha256(reinterpret_cast<unsigned char*>(hash.data()),
                       reinterpret_cast<const unsigned char*>(bytes.constData()),
                       static_cast<unsigned long long>(bytes.size()));
    return hash;
}
