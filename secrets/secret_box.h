#pragma once

#include "files/outcome.h"

#include <QByteArray>
#include <QString>

// Protects a user's secret (the PDF password in template files) for storage, so that only the
// same user on the same system can open it again.
//
// On Linux the protection is authenticated encryption under a random key of this user. The key
// lives in a file of its own, readable by the user alone, in a folder of the user's
// application data; it is made the first time a secret is protected. The key is read from its
// file afresh for every protection and every opening, and held only while it is used, so a
// value is never protected with a key that is no longer on disk. When the key file has gone,
// protecting makes a new key file and uses that key: the saved value can then be opened again,
// whereas values protected under the lost key could not be opened by any choice. A key file
// that group or others may read is put back to mode 0600, with a line on standard error; a key
// path that is not a regular file (a FIFO, a device, a folder) is refused at once, without
// blocking. On Windows the system protects the secret for the current user (DPAPI) and no key
// file is made.
//
// A protected value is a marker followed by base64 text, so it holds no percent sign: "{sbox1}"
// on Linux, "{dpapi1}" on Windows. A value without a marker is taken as the secret itself; a
// value protected on the other system is recognised and refused in words that say so, never
// taken for the password.
class SecretBox {
  public:
    // The folder of this user's application data that holds the key file: the user's data
    // folder (seams/data_folders.h).
    static QString defaultKeyFolder();

    explicit SecretBox(QString keyFolder = defaultKeyFolder());
    SecretBox(const SecretBox&) = delete;
    SecretBox& operator=(const SecretBox&) = delete;

    // This system's marker.
    static const QString& marker();
    // Whether `value` carries the marker of this system or of the other.
    static bool isProtected(const QString& value);
    // Whether a protected `value` is in the form that protection gives: base64 text after its
    // marker, long enough to hold a sealed secret. One out of form is damaged, whoever
    // protected it.
    static bool isInForm(const QString& value);
    QString keyFilePath() const;

    // The protected form of the secret; fails when the key cannot be read or made.
    Outcome<QString> protect(const QString& secret);
    // The secret back from its protected form, or the value itself when it carries no
    // marker. A marked value that does not decrypt under this user's key (another user's
    // key, a damaged value) is a failure.
    Outcome<QString> unprotect(const QString& value);

  private:
    // The system-specific halves: the marker-free protected text of `secret`, and the secret
    // back from such a text.
    Outcome<QString> seal(const QString& secret) const;
    Outcome<QString> open(const QString& sealed) const;
    // The fewest bytes a value sealed on this system holds.
    static qsizetype sealedMinimumBytes();

    QString keyFolder_;
};
