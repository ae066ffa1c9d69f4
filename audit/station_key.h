#pragma once

#include "audit/audit_failure.h"

#include <QByteArray>
#include <QString>
#include <array>

// The station's Ed25519 signing key. It is made the first time a station writes to the audit
// trail and kept as the template password's key is: on Linux a file of its own, mode 0600, in
// the user's application data folder; the system-specific half (station_key_file.cpp in the
// platform folder) is the seam for Windows' DPAPI form. The public key and its fingerprint are
// stored beside the records; the secret half never leaves this object, and is wiped with it.
class StationKey {
  public:
    static constexpr size_t seedBytes = 32;
    using Seed = std::array<unsigned char, seedBytes>;

    // The folder of this user's application data that holds the key file: the user's data
    // folder (seams/data_folders.h).
    static QString defaultFolder();
    static QString fileIn(const QString& folder);

    // This station's key from `folder`, made first when there is none.
    static AuditOutcome<StationKey> loadOrCreate(const QString& folder);
    // A key from its seed: the same seed gives the same key.
    static StationKey fromSeed(const Seed& seed);

    StationKey(StationKey&& other) noexcept;
    StationKey& operator=(StationKey&& other) noexcept;
    StationKey(const StationKey&) = delete;
    StationKey& operator=(const StationKey&) = delete;
    ~StationKey();

    const QByteArray& publicKey() const { return publicKey_; }
    QString fingerprint() const { return fingerprintOf(publicKey_); }
    QByteArray sign(const QByteArray& message) const;

    // The fingerprint of a public key: its SHA-256 in lower-case hexadecimal.
    static QString fingerprintOf(const QByteArray& publicKey);
    static bool verify(const QByteArray& publicKey, const QByteArray& message,
                       const QByteArray& signature);
    static QByteArray sha256(const QByteArray& bytes);

  private:
    StationKey() = default;
    // The system-specific half: the seed kept for this user in `path`, made when there is none.
    static AuditOutcome<Seed> keptSeed(const QString& folder, const QString& path);

    QByteArray publicKey_;
    std::array<unsigned char, 64> secret_{};
};
