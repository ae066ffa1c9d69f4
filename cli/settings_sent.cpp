/*
 * Turns the commands of a stopped write into words for the user. Each command is looked up for the
 * setting it writes, and the sent and planned lists go through the same filter, so the two counts
 * compare like with like.
 */
#include "cli/settings_sent.h"

#include "protocol/setting_links.h"

#include <QStringList>

std::optional<QString> settingSetBy(Command command) {
    const SettingRow* row = settingWrittenBy(command);
    if (!row) {
        return std::nullopt;
    }
    // The clock command sets the clock, its zone with it.
    return row->exchange.argument == WriteArgument::ClockString ? QStringLiteral("clock")
                                                                : row->name.toString();
}

namespace {

// Keeps the order of the commands and drops those that set nothing: GETMODE: followed by one
// setting's command gives one name.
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
    // Commands may have gone out even here, just none that writes a setting.
    if (sent.isEmpty()) {
        return text + QStringLiteral("; no setting was sent");
    }
    return text + QStringLiteral("; sent: ") + sent.join(QStringLiteral(", "));
}
