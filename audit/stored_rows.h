#pragma once

#include <QByteArray>
#include <QString>

// A chain as its row holds it: whose it is, the public key the records are signed with, and
// its head (the last record's place and hash, signed) so that a cut-off end is seen.
struct StoredChain {
    qint64 chainId = 0;
    QString station;
    QByteArray publicKey;
    QString fingerprint;
    qint64 headIndex = 0;
    QByteArray headHash;
    QByteArray headSignature;
};

// A record as its row holds it: the signed bytes, and the columns copied from them that
// listing filters on.
struct StoredRecord {
    qint64 sequence = 0;
    qint64 chainId = 0;
    qint64 chainIndex = 0;
    QString utcTime;
    QString operatorAccount;
    QString deviceId;
    QString action;
    QByteArray begun;
    QByteArray begunSignature;
    QString ending;
    QByteArray closing;
    QByteArray closingSignature;
};

// The bytes a chain's head signature covers (canonical JSON, as the records').
QByteArray chainHeadBytes(const QString& station, const QString& fingerprint, qint64 index,
                          const QByteArray& hash);
