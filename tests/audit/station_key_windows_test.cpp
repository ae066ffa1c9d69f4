#include "audit/station_key.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
// clang-format off
#include <windows.h>
#include <wincrypt.h>
// clang-format on

namespace {

// What DPAPI opens `sealed` to for this user; empty when it does not open.
QByteArray unsealed(QByteArray sealed) {
    DATA_BLOB in{static_cast<DWORD>(sealed.size()), reinterpret_cast<BYTE*>(sealed.data())};
    DATA_BLOB out{};
    if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                            &out)) {
        return {};
    }
    QByteArray plain(reinterpret_cast<const char*>(out.pbData), static_cast<qsizetype>(out.cbData));
    LocalFree(out.pbData);
    return plain;
}

QByteArray sealedForThisUser(QByteArray plain) {
    DATA_BLOB in{static_cast<DWORD>(plain.size()), reinterpret_cast<BYTE*>(plain.data())};
    DATA_BLOB out{};
    if (!CryptProtectData(&in, L"test", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                          &out)) {
        ADD_FAILURE() << "DPAPI does not seal";
        return {};
    }
    QByteArray sealed(reinterpret_cast<const char*>(out.pbData),
                      static_cast<qsizetype>(out.cbData));
    LocalFree(out.pbData);
    return sealed;
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void overwrite(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

TEST(StationKeysOnWindows, areMadeOnFirstUseSealedForThisUserAndTheSameAfter) {
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("Kelvane"));
    auto first = StationKey::loadOrCreate(folder);
    ASSERT_TRUE(first) << first.failure().message().toStdString();
    const QString file = StationKey::fileIn(folder);
    // The file holds the seed only as DPAPI sealed it, and the seed gives the station's key.
    const QByteArray sealed = contentOf(file);
    const QByteArray seed = unsealed(sealed);
    ASSERT_EQ(seed.size(), 32);
    EXPECT_FALSE(sealed.contains(seed));
    StationKey::Seed bytes{};
    std::copy_n(seed.constData(), bytes.size(), reinterpret_cast<char*>(bytes.data()));
    EXPECT_EQ(StationKey::fromSeed(bytes).publicKey(), first->publicKey());
    // Nothing but the key is left in its folder.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
              QStringList{QFileInfo(file).fileName()});

    auto again = StationKey::loadOrCreate(folder);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->publicKey(), first->publicKey());
    auto other = StationKey::loadOrCreate(home.filePath(QStringLiteral("other")));
    ASSERT_TRUE(other);
    EXPECT_NE(other->publicKey(), first->publicKey());
}

TEST(StationKeysOnWindows, thatAreDamagedOrNotSealedForThisUserAreRefused) {
    const struct {
        const char* name;
        std::function<void(const QString& file)> damage;
    } cases[] = {
        {"empty", [](const QString& file) { overwrite(file, {}); }},
        {"the seed unsealed", [](const QString& file) { overwrite(file, QByteArray(32, 'k')); }},
        {"a cut-off seal",
         [](const QString& file) { overwrite(file, contentOf(file).chopped(8)); }},
        {"a sealed seed too short",
         [](const QString& file) { overwrite(file, sealedForThisUser(QByteArray(31, 'k'))); }},
        {"a folder",
         [](const QString& file) {
             QFile::remove(file);
             QDir().mkpath(file);
         }},
    };
    for (const auto& item : cases) {
        QTemporaryDir home;
        ASSERT_TRUE(StationKey::loadOrCreate(home.path()));
        const QString file = StationKey::fileIn(home.path());
        item.damage(file);
        auto refused = StationKey::loadOrCreate(home.path());
        ASSERT_FALSE(refused) << item.name;
        EXPECT_EQ(refused.failure().kind, AuditFailure::Kind::KeyUnavailable) << item.name;
        EXPECT_TRUE(refused.failure().cause.contains(QDir::toNativeSeparators(file)))
            << item.name << ": " << refused.failure().cause.toStdString();
    }
}

} // namespace
