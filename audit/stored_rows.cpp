#include "audit/stored_rows.h"

#include "audit/canonical_json.h"

#include <QJsonObject>

QByteArray chainHeadBytes(const QString& station, const QString& fingerprint, qint64 index,
                          const QByteArray& hash) {
    return canonicalJson(QJsonObject{
        {QStringLiteral("kind"), QStringLiteral("audit-head")},
        {QStringLiteral("format"), 1},
        {QStringLiteral("station"), station},
        {QStringLiteral("keyFingerprint"), fingerprint},
        {QStringLiteral("chainIndex"), index},
        {QStringLiteral("hash"), QString::fromLatin1(hash.toHex())},
    });
}
