#include "audit/station_key.h"
#include "test_stores.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

mode_t modeOf(const QString& path) {
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 0777;
}

TEST(StationKeys, areMadeOnFirstUseAsAPrivateFileAndTheSameAfter) {
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("data/kelvane-config-tool"));
    auto first = StationKey::loadOrCreate(folder);
    ASSERT_TRUE(first) << first.failure().message().toStdString();
    const QString file = StationKey::fileIn(folder);
    EXPECT_EQ(modeOf(file), 0600u);
    EXPECT_EQ(QFileInfo(file).size(), 32);
    auto again = StationKey::loadOrCreate(folder);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->publicKey(), first->publicKey());
    EXPECT_EQ(again->fingerprint(), StationKey::fingerprintOf(first->publicKey()));
    EXPECT_EQ(again->fingerprint().size(), 64);

    auto other = StationKey::loadOrCreate(home.filePath(QStringLiteral("other")));
    ASSERT_TRUE(other);
    EXPECT_NE(other->publicKey(), first->publicKey());
}

TEST(StationKeys, signWhatOnlyTheirPublicKeyVerifies) {
    QTemporaryDir home;
    auto key = StationKey::loadOrCreate(home.path());
    auto other = StationKey::loadOrCreate(home.filePath(QStringLiteral("other")));
    ASSERT_TRUE(key && other);
    const QByteArray message("{\"kind\":\"audit-begun\"}");
    const QByteArray signature = key->sign(message);
    EXPECT_TRUE(StationKey::verify(key->publicKey(), message, signature));
    EXPECT_FALSE(StationKey::verify(other->publicKey(), message, signature));
    EXPECT_FALSE(StationKey::verify(key->publicKey(), message + ' ', signature));
    QByteArray flipped = signature;
    flipped[5] = static_cast<char>(flipped[5] ^ 1);
    EXPECT_FALSE(StationKey::verify(key->publicKey(), message, flipped));
    EXPECT_FALSE(StationKey::verify(key->publicKey(), message, signature.chopped(1)));
}

TEST(StationKeys, thatOthersCouldReadAreMadePrivate) {
    QTemporaryDir home;
    ASSERT_TRUE(StationKey::loadOrCreate(home.path()));
    const QString file = StationKey::fileIn(home.path());
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0644), 0);
    ASSERT_TRUE(StationKey::loadOrCreate(home.path()));
    EXPECT_EQ(modeOf(file), 0600u);
}

TEST(StationKeys, thatAreDamagedOrNoFileAreRefused) {
    const struct {
        const char* name;
        std::function<void(const QString& file)> damage;
    } cases[] = {
        {"short",
         [](const QString& file) {
             QFile f(file);
             f.open(QIODevice::WriteOnly | QIODevice::Truncate);
             f.write("abc");
         }},
        {"long",
         [](const QString& file) {
             QFile f(file);
             f.open(QIODevice::Append);
             f.write("x");
         }},
        {"a link",
         [](const QString& file) {
             QFile::remove(file);
             QFile::link(QStringLiteral("/etc/hostname"), file);
         }},
        {"a folder",
         [](const QString& file) {
             QFile::remove(file);
             ::mkdir(QFile::encodeName(file).constData(), 0700);
         }},
        {"a named pipe",
         [](const QString& file) {
             QFile::remove(file);
             ::mkfifo(QFile::encodeName(file).constData(), 0600);
         }},
    };
    for (const auto& item : cases) {
        QTemporaryDir home;
        ASSERT_TRUE(StationKey::loadOrCreate(home.path()));
        item.damage(StationKey::fileIn(home.path()));
        auto refused = StationKey::loadOrCreate(home.path());
        ASSERT_FALSE(refused) << item.name;
        EXPECT_EQ(refused.failure().kind, AuditFailure::Kind::KeyUnavailable) << item.name;
        EXPECT_TRUE(refused.failure().cause.contains(StationKey::fileIn(home.path()))) << item.name;
    }
}

TEST(StationKeys, thatCannotBeReadStopTheTrailFromOpeningWithTheStoreNamed) {
    TestStore store(StoreKind::SQLite);
    ASSERT_TRUE(StationKey::loadOrCreate(store.keyFolder()));
    QFile(StationKey::fileIn(store.keyFolder())).resize(5);
    StillClock clock;
    auto trail = AuditTrail::open(store.location(), testStation(), clock,
                                  AuditTrail::Options{store.keyFolder(), std::chrono::seconds(1)});
    ASSERT_FALSE(trail);
    EXPECT_EQ(trail.failure().kind, AuditFailure::Kind::KeyUnavailable);
    EXPECT_TRUE(trail.failure().message().contains(store.location().path));
}

} // namespace
