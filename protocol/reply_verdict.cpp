#include "protocol/reply_verdict.h"

#include "protocol/reply_values.h"
#include "protocol/reply_words.h"

#include <QStringView>
#include <algorithm>
#include <optional>
#include <vector>

namespace {

const QString commandPrefix = QStringLiteral("AT+");

// The prefixes of the replies that carry no command name ("UNIT:", "BootMode:", "BootTime:").
const std::vector<QString>& replyPrefixes() {
    static const std::vector<QString> prefixes = [] {
        std::vector<QString> all;
        for (const CommandRow& row : kCommandTable) {
            if (row.reply.form == ReplyKey::Form::WithoutPrefix) {
                all.push_back(row.reply.prefix.toString());
            }
        }
        return all;
    }();
    return prefixes;
}

struct NameAt {
    qsizetype position;
    qsizetype length;
    Command command;
};

bool startsAt(QStringView text, qsizetype position, const QString& word) {
    return text.mid(position).startsWith(word, Qt::CaseInsensitive);
}

struct KnownName {
    QString name;
    Command command;
};

// Every command name, made once.
const std::vector<KnownName>& knownNames() {
    static const std::vector<KnownName> names = [] {
        std::vector<KnownName> all;
        for (const Command command : kAllCommands) {
            all.push_back({commandName(command), command});
        }
        return all;
    }();
    return names;
}

// The longest command name that starts at `position`, if any.
std::optional<NameAt> nameStartingAt(QStringView reply, qsizetype position) {
    std::optional<NameAt> longest;
    const QChar first = reply.at(position).toUpper();
    for (const KnownName& known : knownNames()) {
        if (known.name.at(0) == first && (!longest || known.name.size() > longest->length) &&
            startsAt(reply, position, known.name)) {
            longest = NameAt{position, known.name.size(), known.command};
        }
    }
    return longest;
}

// The command names in `reply`, left to right, the longest at each place, without overlaps;
// only the first one when `firstOnly`.
std::vector<NameAt> namesIn(QStringView reply, bool firstOnly = false) {
    std::vector<NameAt> names;
    qsizetype position = 0;
    while (position < reply.size()) {
        if (const std::optional<NameAt> name = nameStartingAt(reply, position)) {
            names.push_back(*name);
            if (firstOnly) {
                break;
            }
            position += name->length;
        } else {
            ++position;
        }
    }
    return names;
}

qsizetype skipWhiteSpace(QStringView text, qsizetype position) {
    while (position < text.size() && text.at(position).isSpace()) {
        ++position;
    }
    return position;
}

// Which refusals count at a place: every one, or (where a value stands) no mere stem.
enum class Stems { Count, Ignored };

bool equalsAny(QStringView word, const auto& list) {
    for (const QStringView entry : list) {
        if (word.compare(entry, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

bool startsWithAny(QStringView word, const auto& stems) {
    for (const QStringView stem : stems) {
        if (word.startsWith(stem, Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

// Whether the word `words[index]` refuses: a refusal word, a stem (when they count), or a
// negation with an "OK" as the next word.
bool refusesAt(const std::vector<ReplyWord>& words, std::size_t index, Stems stems) {
    const QStringView word = words[index].text;
    if (equalsAny(word, kRefusalWords) ||
        (stems == Stems::Count && startsWithAny(word, kRefusalStems))) {
        return true;
    }
    return isNegation(word) && index + 1 < words.size() &&
           words[index + 1].text.compare(u"OK", Qt::CaseInsensitive) == 0;
}

// Whether a refusal starts at `position` (after any white space).
bool errorWordAt(QStringView reply, const std::vector<ReplyWord>& words, qsizetype position,
                 Stems stems) {
    position = skipWhiteSpace(reply, position);
    if (wordStartingAt(reply, position).isEmpty()) {
        return false;
    }
    // The words stand in the order of their positions.
    const auto word = std::lower_bound(
        words.begin(), words.end(), position,
        [](const ReplyWord& each, qsizetype wanted) { return each.position < wanted; });
    return word != words.end() && word->position == position &&
           refusesAt(words, static_cast<std::size_t>(word - words.begin()), stems);
}

// Whether the reply to `command` carries a value, rather than only acknowledging it.
bool carriesValue(Command command) {
    return commandRow(command).reply.form != ReplyKey::Form::Unexamined;
}

qsizetype replyStart(QStringView reply) {
    const qsizetype start = skipWhiteSpace(reply, 0);
    return startsAt(reply, start, commandPrefix) ? start + commandPrefix.size() : start;
}

} // namespace

bool isNegation(QStringView word) {
    return equalsAny(word, kNegations);
}

bool isErrorReply(const QString& reply) {
    const QStringView text(reply);
    const std::vector<ReplyWord> words = replyWords(text);
    if (errorWordAt(text, words, replyStart(text), Stems::Count)) {
        return true;
    }
    // Right after a name or a prefix stands the value.
    for (const NameAt& name : namesIn(text)) {
        if (errorWordAt(text, words, name.position + name.length, Stems::Ignored)) {
            return true;
        }
    }
    for (const QString& prefix : replyPrefixes()) {
        for (qsizetype at = text.indexOf(prefix, 0, Qt::CaseInsensitive); at >= 0;
             at = text.indexOf(prefix, at + 1, Qt::CaseInsensitive)) {
            if (errorWordAt(text, words, at + prefix.size(), Stems::Ignored)) {
                return true;
            }
        }
    }
    return false;
}

bool holdsRefusalWord(const QString& reply) {
    const std::vector<ReplyWord> words = replyWords(reply);
    for (std::size_t index = 0; index < words.size(); ++index) {
        if (refusesAt(words, index, Stems::Count)) {
            return true;
        }
    }
    return false;
}

bool reportsRefusal(Command command, const QString& reply) {
    if (carriesValue(command)) {
        return isErrorReply(reply) || (holdsOk(reply) && holdsRefusalWord(reply));
    }
    return holdsRefusalWord(reply);
}

std::optional<Command> firstNamedCommand(const QString& reply) {
    const std::vector<NameAt> names = namesIn(reply, true);
    if (names.empty()) {
        return std::nullopt;
    }
    return names.front().command;
}

bool namesOtherCommand(Command command, const QString& reply) {
    // Only the first name counts: after the own name comes the reply's value.
    const std::vector<NameAt> names = namesIn(reply, true);
    return !names.empty() && commandName(names.front().command) != commandName(command);
}

ReplyVerdict judgeReply(Command command, const QString& reply) {
    if (reply.isEmpty()) {
        return ReplyVerdict::Empty;
    }
    if (namesOtherCommand(command, reply)) {
        return ReplyVerdict::Unrelated;
    }
    if (reportsRefusal(command, reply)) {
        return ReplyVerdict::Refused;
    }
    return holdsOk(reply) ? ReplyVerdict::Acknowledged : ReplyVerdict::Unrelated;
}
