/*
 * Turns the text that names a store into a file path or the parts of a PostgreSQL connection, and
 * back into text for messages. chosen picks which text counts, and parse sorts it by its prefix.
 */
#include "audit/store_location.h"

#include "seams/data_folders.h"

#include <QUrl>
#include <QUrlQuery>

QString defaultStoreFolder() {
    return userDataFolder();
}

StoreLocation StoreLocation::defaultLocation() {
    return sqliteFile(defaultStoreFolder() + QStringLiteral("/audit.sqlite"));
}

StoreLocation StoreLocation::sqliteFile(const QString& path) {
    StoreLocation location;
    location.path = path;
    return location;
}

std::optional<StoreLocation> StoreLocation::parse(const QString& text) {
    const bool postgres = text.startsWith(QLatin1String("postgresql://")) ||
                          text.startsWith(QLatin1String("postgres://"));
    if (text.startsWith(QLatin1String("sqlite://"))) {
        const QString path = text.sliced(9);
        return path.isEmpty() ? std::nullopt : std::optional(sqliteFile(path));
    }
    if (!postgres) {
        return text.isEmpty() ? std::nullopt : std::optional(sqliteFile(text));
    }
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid()) {
        return std::nullopt;
    }
    StoreLocation location;
    location.kind = Kind::PostgreSQL;
    location.host = url.host(QUrl::FullyDecoded);
    // Without a port this is -1, and SqlConnection then leaves the driver's default.
    location.port = url.port(-1);
    location.user = url.userName(QUrl::FullyDecoded);
    location.password = url.password(QUrl::FullyDecoded);
    // "/audit" becomes "audit"; an empty path stays empty and is refused below.
    location.database = url.path(QUrl::FullyDecoded).sliced(url.path().startsWith(u'/') ? 1 : 0);
    const QUrlQuery query(url);
    // A socket folder cannot stand as a URL's host, so it comes as "?host=/folder" and replaces
    // the host.
    if (query.hasQueryItem(QStringLiteral("host"))) {
        location.host = query.queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded);
    }
    if (location.database.isEmpty()) {
        return std::nullopt;
    }
    return location;
}

std::optional<StoreLocation> StoreLocation::chosen(const QString& commandLine,
                                                   const QString& environment,
                                                   const QString& settings) {
    for (const QString& choice : {commandLine, environment, settings}) {
        if (!choice.isEmpty()) {
            // The first choice given is final: if it cannot be parsed the result is empty, and no
            // later choice is tried.
            return parse(choice);
        }
    }
    return defaultLocation();
}

QString StoreLocation::displayName() const {
    if (kind == Kind::SQLite) {
        return path;
    }
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    url.setUserName(user);
    url.setPath(u'/' + database);
    // Writes a socket folder in the form that parse reads back.
    if (host.startsWith(u'/')) {
        url.setHost(QStringLiteral("localhost"));
        url.setQuery(QStringLiteral("host=") + host);
    } else {
        url.setHost(host);
    }
    url.setPort(port);
    return url.toString(QUrl::RemovePassword);
}
