/*
 * Keeps sections in a vector, each with a vector of entries, and finds both through hash indexes
 * of positions. A lookup goes from the section name to its position, then from that position and
 * the lowered key to the entry. Sections and entries are appended and not reordered or removed
 * here, so an indexed position keeps naming the same item. Reading a value fetches the raw entry,
 * then a short-lived helper expands its percent forms, finding referred keys through the same
 * document.
 */
#include "templates/ini_document.h"

#include <QCoreApplication>
#include <QHash>
#include <utility>

namespace {

// Substitutions may nest this deep; one more level is taken for a reference loop.
constexpr int maxSubstitutionDepth = 10;
// A value may not grow beyond this many characters through substitution, so that a few
// keys that each refer to the next many times cannot exhaust the memory.
constexpr qsizetype maxSubstitutedLength = 1 << 20;

// Works out one value. The substitution of a key depends on the key and on the depth at which
// it is met (the depth limit), so each pair is worked out once and then reused: a file whose
// keys refer many times to keys that refer many times to others costs no more than its size.
class Substitution {
  public:
    // Holds references, not copies: the document and both strings must outlive this object, and
    // the document must not change during a run, because worked_ is keyed by the addresses of its
    // entries.
    Substitution(const IniDocument& document, const QString& section, const QString& key)
        : document_(document), section_(section), key_(key) {}

    Outcome<QString> run(const QString& raw) { return expand(raw, 1); }

  private:
    // Copies plain text up to the next percent sign, handles the form that starts there and goes
    // on with the rest. The value asked for has depth 1 and each reference adds one, so a key that
    // refers only to itself is expanded at depths 1 to 10 and fails at 11.
    Outcome<QString> expand(QStringView rest, int depth) {
        if (depth > maxSubstitutionDepth) {
            return fail(
                QCoreApplication::translate("IniFile", "substitutions nested more than %1 deep")
                    .arg(maxSubstitutionDepth));
        }
        QString result;
        while (!rest.isEmpty()) {
            const qsizetype percent = rest.indexOf(u'%');
            if (percent < 0) {
                return append(result, rest) ? Outcome<QString>(result) : tooLong();
            }
            if (!append(result, rest.first(percent))) {
                return tooLong();
            }
            rest = rest.sliced(percent);
            // A percent sign at the very end gives a null character, which matches neither form
            // and so fails below.
            const QChar next = rest.size() > 1 ? rest.at(1) : QChar();
            if (next == u'%') {
                if (!append(result, u"%")) {
                    return tooLong();
                }
                rest = rest.sliced(2);
            } else if (next == u'(') {
                const qsizetype close = rest.indexOf(u')', 2);
                // Without a closing bracket close is -1 and with an empty name it is 2, so the
                // first test refuses both. For "%(ab)s" close is 4: the name is the 2 characters
                // from position 2, and the text goes on at position 6.
                if (close <= 2 || close + 1 >= rest.size() || rest.at(close + 1) != u's') {
                    return fail(QCoreApplication::translate(
                        "IniFile", "a reference must have the form %(name)s"));
                }
                const QString name = rest.sliced(2, close - 2).toString();
                rest = rest.sliced(close + 2);
                auto referred = referredValue(name, depth + 1);
                if (!referred) {
                    return referred;
                }
                if (!append(result, *referred)) {
                    return tooLong();
                }
            } else {
                return fail(QCoreApplication::translate(
                    "IniFile", "a percent sign must be followed by %% or %(name)s"));
            }
        }
        return result;
    }

    // The value of a key that a reference names, substituted at the given depth.
    Outcome<QString> referredValue(const QString& name, int depth) {
        const IniEntry* entry = document_.entry(section_, name);
        if (entry == nullptr) {
            return fail(
                QCoreApplication::translate("IniFile", "it refers to the missing key \"%1\"")
                    .arg(name));
        }
        const std::pair<const IniEntry*, int> done{entry, depth};
        if (const auto found = worked_.constFind(done); found != worked_.cend()) {
            return *found;
        }
        // A value without a percent sign skips expand and its depth test, so a chain may end in a
        // plain value at depth 11. Its length is checked when the caller appends it.
        auto value = entry->value.contains(u'%') ? expand(entry->value, depth)
                                                 : Outcome<QString>(entry->value);
        if (value) {
            worked_.insert(done, *value);
        }
        return value;
    }

    static bool append(QString& result, QStringView text) {
        if (result.size() + text.size() > maxSubstitutedLength) {
            return false;
        }
        result.append(text);
        return true;
    }

    Failure tooLong() const {
        return fail(
            QCoreApplication::translate("IniFile", "it grows too long through substitution"));
    }

    Failure fail(const QString& why) const {
        // The key named is the one asked for, even when the trouble lies in a key it refers to. A
        // single arg call fills all three places at once, so a "%1" within the key or section name
        // is not replaced in turn.
        return Failure{QCoreApplication::translate(
                           "IniFile", "The value of key \"%1\" in section [%2] cannot be read: %3")
                           .arg(key_, section_, why)};
    }

    const IniDocument& document_;
    const QString& section_;
    const QString& key_;
    QHash<std::pair<const IniEntry*, int>, QString> worked_;
};

} // namespace

bool IniDocument::addSection(const QString& name) {
    if (sectionPosition(name)) {
        return false;
    }
    // The size before the push is the position the new section will take: 2 for the third section.
    sectionIndex_.insert(qHash(name), static_cast<quint32>(sections_.size()));
    sections_.push_back(IniSection{name, {}});
    return true;
}

void IniDocument::setValue(const QString& section, const QString& key, const QString& value) {
    addSection(section);
    // There is a position in either case, as addSection found the section or has just added it.
    // The reference to its entries is taken only afterwards, because adding a section can move the
    // vector's contents.
    const quint32 at = *sectionPosition(section);
    std::vector<IniEntry>& entries = sections_[at].entries;
    const QString lowered = key.toLower();
    if (const EntryPosition* found = entryPosition(at, lowered)) {
        entries[found->entry].value = value;
        return;
    }
    // The section position seeds the hash, to keep equal keys of different sections apart;
    // entryPosition must use the same seed and the same lowered key.
    entryIndex_.insert(qHash(lowered, at), {at, static_cast<quint32>(entries.size())});
    entries.push_back(IniEntry{lowered, value});
}

std::optional<quint32> IniDocument::sectionPosition(const QString& name) const {
    // The last section is the one a reader fills: it is found without the index.
    if (!sections_.empty() && sections_.back().name == name) {
        return static_cast<quint32>(sections_.size() - 1);
    }
    const quint32* found = sectionIndex_.find(
        qHash(name), [&](quint32 position) { return sections_[position].name == name; });
    return found ? std::optional<quint32>(*found) : std::nullopt;
}

const IniDocument::EntryPosition* IniDocument::entryPosition(quint32 section,
                                                             const QString& lowered) const {
    return entryIndex_.find(qHash(lowered, section), [&](const EntryPosition& position) {
        // The section is compared first: an entry number from another section could lie past the
        // end of this one's entries.
        return position.section == section &&
               sections_[section].entries[position.entry].key == lowered;
    });
}

const IniSection* IniDocument::section(const QString& name) const {
    const auto at = sectionPosition(name);
    return at ? &sections_[*at] : nullptr;
}

const IniEntry* IniDocument::entry(const QString& section, const QString& key) const {
    const auto at = sectionPosition(section);
    if (!at) {
        return nullptr;
    }
    const EntryPosition* found = entryPosition(*at, key.toLower());
    return found ? &sections_[*at].entries[found->entry] : nullptr;
}

std::optional<QString> IniDocument::rawValue(const QString& section, const QString& key) const {
    const IniEntry* found = entry(section, key);
    if (found == nullptr) {
        return std::nullopt;
    }
    return found->value;
}

Outcome<QString> IniDocument::value(const QString& section, const QString& key) const {
    // Checked apart from the key, since entry gives null for both and the two failures have
    // different messages.
    if (this->section(section) == nullptr) {
        return Failure{
            QCoreApplication::translate("IniFile", "The section [%1] is missing").arg(section)};
    }
    const IniEntry* found = entry(section, key);
    if (found == nullptr) {
        return Failure{
            QCoreApplication::translate("IniFile", "The key \"%1\" is missing from section [%2]")
                .arg(key.toLower(), section)};
    }
    return Substitution(*this, section, found->key).run(found->value);
}
