#include "cli/settings_sent.h"

#include <QStringList>

std::optional<QString> settingSetBy(Command command) {
    switch (command) {
    case Command::SetUnit:
        return QStringLiteral("temperature unit");
    case Command::SetTempPeriod:
        return QStringLiteral("recording interval");
    case Command::SetStartDelay:
        return QStringLiteral("start delay");
    case Command::SetTime:
        return QStringLiteral("clock");
    case Command::SetHighTemp:
        return QStringLiteral("high temperature limit");
    case Command::SetLowTemp:
        return QStringLiteral("low temperature limit");
    case Command::SetHighHumi:
        return QStringLiteral("high humidity limit");
    case Command::SetLowHumi:
        return QStringLiteral("low humidity limit");
    case Command::KeyStopEnableSet:
        return QStringLiteral("stop button");
    case Command::SetBootMode:
        return QStringLiteral("start mode");
    case Command::SetBootTime:
        return QStringLiteral("start time");
    case Command::SetPdfPassword:
        return QStringLiteral("PDF password");
    default:
        return std::nullopt;
    }
}

namespace {

QStringList settingsOf(const std::vector<Command>& commands) {
    QStringList settings;
    for (const Command command : commands) {
        if (const std::optional<QString> setting = settingSetBy(command)) {
            settings.append(*setting);
        }
    }
    return settings;
}

} // namespace

QString interruptedWriteText(const CommandOutcome& outcome) {
    const QStringList sent = settingsOf(outcome.commandsSent);
    const QString text = QStringLiteral("interrupted after %1 of %2 settings")
                             .arg(sent.size())
                             .arg(settingsOf(outcome.commandsPlanned).size());
    if (sent.isEmpty()) {
        return text + QStringLiteral("; no setting was sent");
    }
    return text + QStringLiteral("; sent: ") + sent.join(QStringLiteral(", "));
}
