/*
 * Lets the user pick one of several attached loggers and can then hold a link's searches to that
 * one. LoggerChoice keeps device IDs and the last choice by path between questions, so later
 * questions can name and preselect a logger from what earlier ones learned.
 */
#include "app/logger_choice.h"

#include "app/command_progress_text.h"
#include "link/connection_manager.h"
#include "link/logger_name.h"
#include "seams/dialogs.h"

#include <QCoreApplication>

namespace {

// The translation context of the question's texts.
struct LoggerChoiceText {
    Q_DECLARE_TR_FUNCTIONS(LoggerChoiceText)
};

} // namespace

QStringList loggerChoiceEntries(const std::vector<LoggerCandidate>& attached,
                                const QHash<QString, QString>& deviceIds) {
    QStringList entries;
    for (const LoggerCandidate& logger : attached) {
        entries.append(loggerName(logger, deviceIds.value(logger.path)));
    }
    // Counts run on an untouched copy: with two equal entries, marking the first in place would
    // make the second look unique and leave it without its index.
    const QStringList named = entries;
    for (qsizetype at = 0; at < entries.size(); ++at) {
        if (named.count(named[at]) > 1) {
            entries[at] +=
                QStringLiteral(" [%1]").arg(attached[static_cast<std::size_t>(at)].index);
        }
    }
    return entries;
}

QString loggerChoiceTitle() {
    return LoggerChoiceText::tr("Choose a logger");
}

QString loggerChoiceQuestion(WindowCommand command) {
    return LoggerChoiceText::tr("Several loggers are attached.\nWhich one is “%1” for?")
        .arg(windowCommandName(command));
}

std::optional<LoggerCandidate> LoggerChoice::ask(Dialogs& dialogs, WindowCommand command,
                                                 const std::vector<LoggerCandidate>& attached) {
    int preselected = 0;
    for (std::size_t at = 0; at < attached.size(); ++at) {
        // With no earlier choice attached, the first entry stays marked.
        if (attached[at].path == lastChosen_) {
            preselected = static_cast<int>(at);
        }
        // Noted before the entries are built, since they take their names from deviceIds_.
        noteDeviceId(attached[at].path, attached[at].deviceId);
    }
    const QStringList entries = loggerChoiceEntries(attached, deviceIds_);
    const std::optional<int> answer =
        dialogs.askChoice(loggerChoiceTitle(), loggerChoiceQuestion(command), entries, preselected);
    // An empty `attached` rejects every answer here, and a cancel leaves lastChosen_ as it was.
    if (!answer || *answer < 0 || *answer >= static_cast<int>(attached.size())) {
        return std::nullopt;
    }
    const LoggerCandidate& chosen = attached[static_cast<std::size_t>(*answer)];
    lastChosen_ = chosen.path;
    return chosen;
}

void LoggerChoice::noteDeviceId(const QString& path, const QString& deviceId) {
    // An empty ID must not erase one learned earlier.
    if (!deviceId.isEmpty()) {
        deviceIds_.insert(path, deviceId);
    }
}

QString LoggerChoice::nameOf(const QString& path) const {
    return deviceIds_.value(path, path);
}

SearchOnlyScope::SearchOnlyScope(ConnectionManager& link, const LoggerCandidate& logger)
    : link_(link) {
    link_.searchOnly(logger);
}

SearchOnlyScope::~SearchOnlyScope() {
    // Lifts the restriction altogether instead of restoring an earlier one, so scopes on one link
    // must not nest.
    link_.searchOnly(std::nullopt);
}
