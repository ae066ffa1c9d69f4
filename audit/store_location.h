#pragma once

#include <QString>
#include <optional>

// Where the audit trail is kept: an SQLite file, or a PostgreSQL database named by a URL
// (postgresql://user[:password]@host[:port]/database[?host=/socket/folder], as libpq reads it:
// the query's host, a folder, stands for the host part and names the Unix socket's folder).
// A password given in the URL is used to connect and never shown: `displayName` leaves it out.
struct StoreLocation {
    enum class Kind { SQLite, PostgreSQL };

    Kind kind = Kind::SQLite;
    QString path; // SQLite
    QString host; // PostgreSQL: a host name, or the folder of the server's Unix socket
    int port = -1;
    QString user;
    QString password;
    QString database;

    // The default store: audit.sqlite in the user's data folder.
    static StoreLocation defaultLocation();
    static StoreLocation sqliteFile(const QString& path);
    // A location as the user writes it: a postgresql:// (or postgres://) URL, a sqlite:// URL or
    // a file path; nothing when a URL cannot be read.
    static std::optional<StoreLocation> parse(const QString& text);

    // The store a front end uses: the first of the command line's choice (--audit-db), the
    // environment's (KELVANE_AUDIT_DB) and the settings file's that is given, else the default;
    // nothing when the one given cannot be read.
    static std::optional<StoreLocation> chosen(const QString& commandLine,
                                               const QString& environment, const QString& settings);

    // The location in words, for messages: the path, or the URL without the password.
    QString displayName() const;
};

// The folder that holds the default store: the user's data folder (seams/data_folders.h),
// ~/.local/share/kelvane-config-tool on Linux, %LOCALAPPDATA%\Kelvane on Windows.
QString defaultStoreFolder();
