#include "audit/command_masking.h"
#include "audit/postgresql_in_build.h"
#include "audit/station_key.h"
#include "audit/store_location.h"
#include "test_stores.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

TEST(PasswordMasking, keepsNeitherThePasswordNorItsHashAndSaysWhetherItChanged) {
    const QString password = QStringLiteral("s3cret:42");
    const QStringList commands = maskedCommands({QStringLiteral("AT+SETTEMPHIGH:8"),
                                                 QStringLiteral("AT+SETPDFPWD:") + password,
                                                 QStringLiteral("AT+GETPDFPWD:")},
                                                QStringLiteral("AT+SETPDFPWD:"));
    EXPECT_EQ(commands, (QStringList{QStringLiteral("AT+SETTEMPHIGH:8"),
                                     QStringLiteral("AT+SETPDFPWD:(password)"),
                                     QStringLiteral("AT+GETPDFPWD:")}));

    const QString key = QStringLiteral("pdfPassword");
    const QJsonObject before{{key, QStringLiteral("old")}, {QStringLiteral("tempHigh"), 25}};
    const QJsonObject recordedBefore = maskedSettings(before, key);
    EXPECT_EQ(recordedBefore.value(key).toString(), auditPasswordMarker());
    EXPECT_EQ(recordedBefore.value(QStringLiteral("tempHigh")).toInt(), 25);
    EXPECT_FALSE(maskedSettings(QJsonObject{{QStringLiteral("tempHigh"), 25}}, key).contains(key));

    const struct {
        QJsonObject before;
        QJsonValue sent;
        const char* recorded;
    } sentCases[] = {
        {before, password, "changed"},
        {before, QStringLiteral("old"), "unchanged"},
        {QJsonObject{}, password, "changed"},
        {before, QString(), "changed"},
    };
    for (const auto& item : sentCases) {
        const QJsonObject sent =
            maskedSentSettings(item.before, QJsonObject{{key, item.sent}}, key);
        EXPECT_EQ(sent.value(key).toString(), QString::fromLatin1(item.recorded))
            << item.sent.toString().toStdString();
    }
}

TEST(StoreLocations, areReadFromWhatTheUserWrites) {
    const struct {
        const char* text;
        StoreLocation::Kind kind;
        const char* path;
        const char* host;
        int port;
        const char* user;
        const char* password;
        const char* database;
    } cases[] = {
        {"/srv/audit/trail.sqlite", StoreLocation::Kind::SQLite, "/srv/audit/trail.sqlite", "", -1,
         "", "", ""},
        {"sqlite:///srv/a.sqlite", StoreLocation::Kind::SQLite, "/srv/a.sqlite", "", -1, "", "",
         ""},
        {"relative/a.sqlite", StoreLocation::Kind::SQLite, "relative/a.sqlite", "", -1, "", "", ""},
        {"postgresql://qa@db.example/audit", StoreLocation::Kind::PostgreSQL, "", "db.example", -1,
         "qa", "", "audit"},
        {"postgres://qa:p%40ss@db.example:6543/audit", StoreLocation::Kind::PostgreSQL, "",
         "db.example", 6543, "qa", "p@ss", "audit"},
        {"postgresql://qa@localhost/audit?host=/run/postgresql", StoreLocation::Kind::PostgreSQL,
         "", "/run/postgresql", -1, "qa", "", "audit"},
    };
    for (const auto& item : cases) {
        const auto location = StoreLocation::parse(QString::fromUtf8(item.text));
        ASSERT_TRUE(location) << item.text;
        EXPECT_EQ(location->kind, item.kind) << item.text;
        EXPECT_EQ(location->path, QString::fromUtf8(item.path)) << item.text;
        EXPECT_EQ(location->host, QString::fromUtf8(item.host)) << item.text;
        EXPECT_EQ(location->port, item.port) << item.text;
        EXPECT_EQ(location->user, QString::fromUtf8(item.user)) << item.text;
        EXPECT_EQ(location->password, QString::fromUtf8(item.password)) << item.text;
        EXPECT_EQ(location->database, QString::fromUtf8(item.database)) << item.text;
    }
    for (const char* refused :
         {"", "postgresql://qa@db.example", "postgresql://qa@db.example/", "sqlite://"}) {
        EXPECT_FALSE(StoreLocation::parse(QString::fromUtf8(refused))) << refused;
    }
}

TEST(StoreLocations, areShownWithoutTheirPassword) {
    const auto location =
        StoreLocation::parse(QStringLiteral("postgresql://qa:Hunter2@db.example:6543/audit"));
    ASSERT_TRUE(location);
    EXPECT_EQ(location->displayName(), QStringLiteral("postgresql://qa@db.example:6543/audit"));
    const auto socket = StoreLocation::parse(
        QStringLiteral("postgresql://qa:Hunter2@x/audit?host=/run/postgresql"));
    ASSERT_TRUE(socket);
    EXPECT_FALSE(socket->displayName().contains(QStringLiteral("Hunter2")));
    EXPECT_TRUE(socket->displayName().contains(QStringLiteral("/run/postgresql")));
    // What is shown reads back as the same store.
    const auto shown = StoreLocation::parse(socket->displayName());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->host, socket->host);
    EXPECT_EQ(shown->database, socket->database);

    // A failure names the store the same way.
    QTemporaryDir keys;
    StillClock clock;
    // Without PostgreSQL in this build, the refusal to open one names it as well.
    StoreLocation unreachable =
        postgresqlInThisBuild() ? suiteServer()
                                : *StoreLocation::parse(QStringLiteral("postgresql://qa@x/audit"));
    unreachable.database = QStringLiteral("missing");
    unreachable.password = QStringLiteral("Hunter2");
    auto trail = AuditTrail::open(unreachable, testStation(), clock,
                                  AuditTrail::Options{keys.path(), std::chrono::seconds(1)});
    ASSERT_FALSE(trail);
    EXPECT_FALSE(trail.failure().message().contains(QStringLiteral("Hunter2")));
}

TEST(StoreLocations, defaultToAnSQLiteFileInTheUsersDataFolder) {
    const StoreLocation location = StoreLocation::defaultLocation();
    EXPECT_EQ(location.kind, StoreLocation::Kind::SQLite);
#ifdef Q_OS_WIN
    EXPECT_TRUE(location.path.startsWith(
        QDir::fromNativeSeparators(qEnvironmentVariable("LOCALAPPDATA")), Qt::CaseInsensitive))
        << location.path.toStdString();
    EXPECT_TRUE(location.path.endsWith(QStringLiteral("/Kelvane/audit.sqlite")))
        << location.path.toStdString();
#else
    EXPECT_TRUE(location.path.endsWith(QStringLiteral("/kelvane-config-tool/audit.sqlite")))
        << location.path.toStdString();
#endif
    // The station key lies beside it, in the one data folder of the user's.
    EXPECT_EQ(StationKey::defaultFolder(), defaultStoreFolder());
    EXPECT_EQ(QFileInfo(location.path).path(), defaultStoreFolder());
}

TEST(StoreLocations, areChosenByTheCommandLineThenTheEnvironmentThenTheSettings) {
    const QString option = QStringLiteral("/srv/option.sqlite");
    const QString environment = QStringLiteral("postgresql://qa@db.example/audit");
    const QString settings = QStringLiteral("/srv/settings.sqlite");
    EXPECT_EQ(StoreLocation::chosen(option, environment, settings)->path, option);
    EXPECT_EQ(StoreLocation::chosen({}, environment, settings)->database, QStringLiteral("audit"));
    EXPECT_EQ(StoreLocation::chosen({}, {}, settings)->path, settings);
    EXPECT_EQ(StoreLocation::chosen({}, {}, {})->path, StoreLocation::defaultLocation().path);
    // A choice that cannot be read is refused, not passed over for the next.
    EXPECT_FALSE(
        StoreLocation::chosen(QStringLiteral("postgresql://qa@db.example/"), {}, settings));
}

} // namespace
