/*
 * Replaces the password in commands and settings with fixed words, working on copies so that the
 * caller's originals keep their values.
 */
#include "audit/command_masking.h"

QString auditPasswordMarker() {
    return QStringLiteral("(password)");
}

QStringList maskedCommands(const QStringList& sent, const QString& passwordCommand) {
    QStringList recorded;
    recorded.reserve(sent.size());
    for (const QString& command : sent) {
        // `AT+SETPDFPWD:abc` is recorded as `AT+SETPDFPWD:(password)`; the prefix match is
        // case-sensitive.
        recorded.append(command.startsWith(passwordCommand)
                            ? passwordCommand + auditPasswordMarker()
                            : command);
    }
    return recorded;
}

QJsonObject maskedSettings(QJsonObject settings, const QString& passwordKey) {
    if (settings.contains(passwordKey)) {
        settings.insert(passwordKey, auditPasswordMarker());
    }
    return settings;
}

QJsonObject maskedSentSettings(const QJsonObject& before, QJsonObject sent,
                               const QString& passwordKey) {
    if (sent.contains(passwordKey)) {
        // Both values must be compared before insert overwrites the one sent.
        const bool same =
            before.contains(passwordKey) && before.value(passwordKey) == sent.value(passwordKey);
        sent.insert(passwordKey, same ? QStringLiteral("unchanged") : QStringLiteral("changed"));
    }
    return sent;
}
