#pragma once

#include "files/outcome.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

// "Cannot write PATH: WHY".
Failure writeFailure(const QString& path, const QString& why);

// Writes every byte to `sink`, in as many writes as it takes; fails with the device's own
// error text, naming `path`, at the first write that takes nothing.
Status writeAllBytes(QIODevice& sink, const QByteArray& bytes, const QString& path);
