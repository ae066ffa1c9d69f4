#pragma once

#include "config/outcome.h"

#include <QByteArray>
#include <QString>

// Protects a user's secret (the PDF password in template files) for storage, with
// authenticated encryption under a random key of this user. The key lives in a file of its
// own, readable by the user alone, in a folder of the user's application data; it is made
// the first time a secret is protected.
//
// A protected value is the marker "{sbox1}" followed by the base64 text of the nonce and the
// ciphertext, so it holds no percent sign. A value without the marker is taken as the secret
// itself.
class SecretBox {
  public:
    // The folder of this user's application data that holds the key file.
    static QString defaultKeyFolder();

    explicit SecretBox(QString keyFolder = defaultKeyFolder());
    ~SecretBox();
    SecretBox(const SecretBox&) = delete;
    SecretBox& operator=(const SecretBox&) = delete;

    static const QString& marker();
    static bool isProtected(const QString& value);
    QString keyFilePath() const;

    // The protected form of the secret; fails when the key cannot be read or made.
    Outcome<QString> protect(const QString& secret);
    // The secret back from its protected form, or the value itself when it carries no
    // marker. A marked value that does not decrypt under this user's key (another user's
    // key, a damaged value) is a failure.
    Outcome<QString> unprotect(const QString& value);

  private:
    enum class WhenMissing { Create, Fail };
    Status loadKey(WhenMissing whenMissing);
    Status readKeyFile();
    Status createKeyFile();

    QString keyFolder_;
    QByteArray key_;
};
