#include "audit/station_key.h"
#include "files/file_kind.h"
#include "seams/windows/system_blob.h"
#include "seams/windows/windows_error.h"

#include <QDir>
#include <QFile>
#include <QUuid>
#include <algorithm>
#include <io.h>
#include <sodium.h>
// clang-format off
#include <windows.h>
#include <wincrypt.h>
// clang-format on

// On Windows the station key's seed is kept as the template password's key is: protected by
// DPAPI for this user, so that the file opens for no other account and on no other computer.

namespace {

AuditFailure keyFailure(const QString& what, const QString& path, const QString& cause = {}) {
    QString text = what + QStringLiteral(" ") + QDir::toNativeSeparators(path);
    if (!cause.isEmpty()) {
        text += QStringLiteral(" (") + cause + u')';
    }
    return AuditFailure{AuditFailure::Kind::KeyUnavailable, {}, text};
}

// A new seed, protected for this user, written to a temporary file and renamed to the key's
// name, so that the key appears whole or not at all and one made at the same moment by another
// process stands.
bool createSeedFile(const QString& folder, const QString& path, QString& cause) {
    if (!QDir().mkpath(folder)) {
        cause = QStringLiteral("cannot make the folder");
        return false;
    }
    StationKey::Seed seed{};
    randombytes_buf(seed.data(), seed.size());
    DATA_BLOB plain{static_cast<DWORD>(seed.size()), seed.data()};
    SystemBlob sealed;
    const BOOL protectedSeed =
        CryptProtectData(&plain, L"kelvane audit station key", nullptr, nullptr, nullptr,
                         CRYPTPROTECT_UI_FORBIDDEN, &sealed.blob);
    sodium_memzero(seed.data(), seed.size());
    if (!protectedSeed) {
        cause = lastWindowsError();
        return false;
    }
    QFile file(path + QStringLiteral(".") + QUuid::createUuid().toString(QUuid::Id128));
    const auto size = static_cast<qint64>(sealed.blob.cbData);
    const bool written =
        file.open(QIODevice::WriteOnly | QIODevice::NewOnly) &&
        file.write(reinterpret_cast<const char*>(sealed.blob.pbData), size) == size &&
        file.flush() && FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(file.handle())));
    cause = file.errorString();
    file.close();
    const bool renamed = written && QFile::rename(file.fileName(), path);
    if (!renamed) {
        file.remove();
    }
    if (!written) {
        return false;
    }
    if (!renamed && !QFile::exists(path)) {
        cause = QStringLiteral("cannot rename %1").arg(QDir::toNativeSeparators(file.fileName()));
        return false;
    }
    return true;
}

AuditOutcome<StationKey::Seed> readSeed(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return keyFailure(QStringLiteral("cannot read the station key"), path, file.errorString());
    }
    QByteArray sealed = file.readAll();
    DATA_BLOB in{static_cast<DWORD>(sealed.size()), reinterpret_cast<BYTE*>(sealed.data())};
    SystemBlob plain;
    if (sealed.isEmpty() || !CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr,
                                                CRYPTPROTECT_UI_FORBIDDEN, &plain.blob)) {
        return keyFailure(QStringLiteral("the station key does not open for this user:"), path,
                          lastWindowsError());
    }
    StationKey::Seed seed{};
    if (plain.blob.cbData != seed.size()) {
        return keyFailure(QStringLiteral("the station key is damaged:"), path);
    }
    std::copy_n(plain.blob.pbData, seed.size(), seed.begin());
    return seed;
}

} // namespace

AuditOutcome<StationKey::Seed> StationKey::keptSeed(const QString& folder, const QString& path) {
    if (const Status kind =
            regularFileOrAbsent(QStringLiteral("the station key"), QDir::toNativeSeparators(path));
        !kind) {
        return AuditFailure{AuditFailure::Kind::KeyUnavailable, {}, kind.error()};
    }
    if (!QFile::exists(path)) {
        QString cause;
        if (!createSeedFile(folder, path, cause)) {
            return keyFailure(QStringLiteral("cannot make the station key"), path, cause);
        }
    }
    return readSeed(path);
}
