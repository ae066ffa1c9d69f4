/*
 * Seals and opens secrets through DPAPI, which manages the keys itself, so the key folder plays no
 * part here. seal encrypts the UTF-8 bytes and returns base64 without the marker; open goes the
 * other way and checks that the result is valid UTF-8. The system's output sits in a SystemBlob,
 * which wipes and frees it on every return.
 */
#include "seams/windows/system_blob.h"
#include "seams/windows/windows_error.h"
#include "secrets/secret_box.h"

#include <QCoreApplication>
#include <QStringDecoder>
// clang-format off
#include <windows.h>
#include <wincrypt.h>
// clang-format on

namespace {

// Points into `bytes` without copying, so the array must outlive the blob and stay unchanged
// meanwhile. The cast only satisfies the field's type.
DATA_BLOB blobOf(const QByteArray& bytes) {
    return DATA_BLOB{static_cast<DWORD>(bytes.size()),
                     reinterpret_cast<BYTE*>(const_cast<char*>(bytes.constData()))};
}

} // namespace

const QString& SecretBox::marker() {
    static const QString text = QStringLiteral("{dpapi1}");
    return text;
}

// Protected by the system for the current user; no window may ask anything (the command line
// runs without one).
Outcome<QString> SecretBox::seal(const QString& secret) const {
    QByteArray plain = secret.toUtf8();
    DATA_BLOB in = blobOf(plain);
    SystemBlob out;
    const BOOL done = CryptProtectData(&in, L"kelvane template password", nullptr, nullptr, nullptr,
                                       CRYPTPROTECT_UI_FORBIDDEN, &out.blob);
    // Wiped before the result is looked at, so success and failure both clear it.
    SecureZeroMemory(plain.data(), static_cast<SIZE_T>(plain.size()));
    if (!done) {
        return Failure{
            QCoreApplication::translate("SecretBox", "The system cannot protect the password: %1")
                .arg(lastWindowsError())};
    }
    return QString::fromLatin1(out.bytes().toBase64());
}

// Only an empty result can be ruled out, as DPAPI's output has no documented fixed overhead.
qsizetype SecretBox::sealedMinimumBytes() {
    return 1;
}

Outcome<QString> SecretBox::open(const QString& text) const {
    const auto decoded =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty()) {
        return Failure{
            QCoreApplication::translate("SecretBox", "The protected password is damaged")};
    }
    DATA_BLOB in = blobOf(decoded.decoded);
    SystemBlob out;
    if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                            &out.blob)) {
        return Failure{QCoreApplication::translate(
                           "SecretBox", "The protected password does not open for this user: %1")
                           .arg(lastWindowsError())};
    }
    // A second copy beside the system's buffer; SystemBlob does not wipe this one, so it is
    // cleared below.
    QByteArray plain = out.bytes();
    QStringDecoder utf8(QStringConverter::Utf8);
    QString secret = utf8.decode(plain);
    SecureZeroMemory(plain.data(), static_cast<SIZE_T>(plain.size()));
    if (utf8.hasError()) {
        return Failure{
            QCoreApplication::translate("SecretBox", "The protected password is not valid text")};
    }
    return secret;
}
