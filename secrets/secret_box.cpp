/*
 * Does the part of protection that is the same on both systems: recognising markers, checking a
 * value's form and handing the work to the system-specific seal and open. protect puts the marker
 * before what seal returns; unprotect strips it again and passes the rest to open. A value with
 * the other system's marker is refused before any decoding.
 */
#include "secrets/secret_box.h"

#include "seams/data_folders.h"

#include <QCoreApplication>
#include <array>

namespace {

const QString keyFileName = QStringLiteral("template-password.key");

// Every system's way of protecting a value, by the marker that starts it.
struct Protection {
    QString marker;
    QString system;
};

const std::array<Protection, 2>& protections() {
    static const std::array<Protection, 2> all = {
        Protection{QStringLiteral("{sbox1}"), QStringLiteral("Linux")},
        Protection{QStringLiteral("{dpapi1}"), QStringLiteral("Windows")},
    };
    return all;
}

// Null means that no marker was found. Neither marker is the start of the other, so the order of
// the table does not affect the match.
const Protection* protectionOf(const QString& value) {
    for (const Protection& protection : protections()) {
        if (value.startsWith(protection.marker)) {
            return &protection;
        }
    }
    return nullptr;
}

} // namespace

QString SecretBox::defaultKeyFolder() {
    return userDataFolder();
}

SecretBox::SecretBox(QString keyFolder) : keyFolder_(std::move(keyFolder)) {}

bool SecretBox::isProtected(const QString& value) {
    return protectionOf(value) != nullptr;
}

bool SecretBox::isInForm(const QString& value) {
    const Protection* protection = protectionOf(value);
    if (protection == nullptr) {
        return false;
    }
    const auto decoded =
        QByteArray::fromBase64Encoding(value.sliced(protection->marker.size()).toLatin1(),
                                       QByteArray::AbortOnBase64DecodingErrors);
    // Only this system's minimum is known here, so the other's values need just one byte: on Linux
    // "{sbox1}" needs 40 decoded bytes, "{dpapi1}" needs 1.
    const qsizetype fewest = protection->marker == marker() ? sealedMinimumBytes() : 1;
    return decoded && decoded.decoded.size() >= fewest;
}

QString SecretBox::keyFilePath() const {
    return keyFolder_ + u'/' + keyFileName;
}

Outcome<QString> SecretBox::protect(const QString& secret) {
    auto sealed = seal(secret);
    if (!sealed) {
        return sealed.failure();
    }
    return marker() + *sealed;
}

Outcome<QString> SecretBox::unprotect(const QString& value) {
    const Protection* protection = protectionOf(value);
    if (protection == nullptr) {
        return value;
    }
    if (protection->marker != marker()) {
        return Failure{
            QCoreApplication::translate(
                "SecretBox",
                "The password was protected for a user on %1; only that user there can open it")
                .arg(protection->system)};
    }
    return open(value.sliced(protection->marker.size()));
}
