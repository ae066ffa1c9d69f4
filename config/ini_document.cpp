/*
 * Keeps sections and keys in the order they were added and resolves percent references only when a
 * value is asked for. Storage stays raw: setValue and rawValue leave percent signs alone, and
 * value alone runs a Substitution. Section names match with their case; keys match in lower case,
 * which relies on setValue lowering each key before storing it. Lookups scan the vectors and
 * return pointers into them, so adding a section or key can invalidate a pointer obtained earlier.
 */
#include "config/ini_document.h"

#include <algorithm>

namespace {

// Substitutions may nest this deep; one more level is taken for a reference loop.
constexpr int maxSubstitutionDepth = 10;
// A value may not grow beyond this many characters through substitution, so that a few
// keys that each refer to the next many times cannot exhaust the memory.
constexpr qsizetype maxSubstitutedLength = 1 << 20;

// Expands one value into result_. An object serves a single run, as result_ is not cleared, and it
// holds the section and key by reference, so both must outlive it. Error texts name the key first
// asked for, even when the fault lies in a value it refers to.
class Substitution {
  public:
    Substitution(const IniSection& section, const QString& key) : section_(section), key_(key) {}

    Outcome<QString> run(const QString& raw) {
        if (auto status = expand(raw, 1); !status) {
            return Failure{status.error()};
        }
        return result_;
    }

  private:
    // Appends rest to result_ piece by piece and calls itself for a referenced value that holds a
    // percent sign. With a = "x%(b)s" and b = "5%%", it appends x, then expands b at depth 2 into
    // 5 and one percent sign.
    Status expand(QStringView rest, int depth) {
        // The first value runs at depth 1, so ten levels pass and the eleventh fails. This ends a
        // key that refers to itself even when it adds no text.
        if (depth > maxSubstitutionDepth) {
            return fail(
                QStringLiteral("substitutions nested more than %1 deep").arg(maxSubstitutionDepth));
        }
        while (!rest.isEmpty()) {
            const qsizetype percent = rest.indexOf(u'%');
            if (percent < 0) {
                return append(rest);
            }
            if (auto status = append(rest.first(percent)); !status) {
                return status;
            }
            rest = rest.sliced(percent);
            // A percent sign at the very end yields a null character, which matches neither form
            // and so reaches the failure below.
            const QChar next = rest.size() > 1 ? rest.at(1) : QChar();
            if (next == u'%') {
                if (auto status = append(u"%"); !status) {
                    return status;
                }
                rest = rest.sliced(2);
            } else if (next == u'(') {
                const qsizetype close = rest.indexOf(u')', 2);
                // close is -1 without a closing bracket and 2 for the empty name in "%()s". The
                // size test must precede the look at the character after the bracket, which may
                // lie past the end. For "%(b)s" close is 3, the name is one character and reading
                // resumes at 5.
                if (close <= 2 || close + 1 >= rest.size() || rest.at(close + 1) != u's') {
                    return fail(QStringLiteral("a reference must have the form %(name)s"));
                }
                const QString name = rest.sliced(2, close - 2).toString();
                rest = rest.sliced(close + 2);
                const IniEntry* entry = section_.find(name);
                if (entry == nullptr) {
                    return fail(QStringLiteral("it refers to the missing key \"%1\"").arg(name));
                }
                // Plain text is appended directly and uses up no depth, so a value at level ten
                // can still refer to it.
                auto status = entry->value.contains(u'%') ? expand(entry->value, depth + 1)
                                                          : append(entry->value);
                if (!status) {
                    return status;
                }
            } else {
                return fail(QStringLiteral("a percent sign must be followed by %% or %(name)s"));
            }
        }
        return Status::success();
    }

    Status append(QStringView text) {
        // Tested before appending, against the whole result of all levels together.
        if (result_.size() + text.size() > maxSubstitutedLength) {
            return fail(QStringLiteral("it grows too long through substitution"));
        }
        result_.append(text);
        return Status::success();
    }

    Failure fail(const QString& why) const {
        return Failure{QStringLiteral("The value of key \"%1\" in section [%2] cannot be read: %3")
                           .arg(key_, section_.name, why)};
    }

    const IniSection& section_;
    const QString& key_;
    QString result_;
};

} // namespace

const IniEntry* IniSection::find(const QString& key) const {
    // Only the key asked for is lowered here; a stored key with a capital would never match.
    const QString lowered = key.toLower();
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const IniEntry& entry) { return entry.key == lowered; });
    return found == entries.end() ? nullptr : &*found;
}

bool IniDocument::addSection(const QString& name) {
    if (section(name) != nullptr) {
        return false;
    }
    sections_.push_back(IniSection{name, {}});
    return true;
}

void IniDocument::setValue(const QString& section, const QString& key, const QString& value) {
    // Has no effect on an existing section; after it findSection cannot return null, so target is
    // used without a test.
    addSection(section);
    IniSection* target = findSection(section);
    const QString lowered = key.toLower();
    for (IniEntry& entry : target->entries) {
        if (entry.key == lowered) {
            entry.value = value;
            return;
        }
    }
    target->entries.push_back(IniEntry{lowered, value});
}

const IniSection* IniDocument::section(const QString& name) const {
    const auto found = std::find_if(sections_.begin(), sections_.end(),
                                    [&](const IniSection& each) { return each.name == name; });
    return found == sections_.end() ? nullptr : &*found;
}

IniSection* IniDocument::findSection(const QString& name) {
    // The cast takes back only the const that as_const added, so both lookups share one search.
    return const_cast<IniSection*>(std::as_const(*this).section(name));
}

std::optional<QString> IniDocument::rawValue(const QString& section, const QString& key) const {
    const IniSection* found = this->section(section);
    if (found == nullptr) {
        return std::nullopt;
    }
    const IniEntry* entry = found->find(key);
    if (entry == nullptr) {
        return std::nullopt;
    }
    return entry->value;
}

Outcome<QString> IniDocument::value(const QString& section, const QString& key) const {
    const IniSection* found = this->section(section);
    if (found == nullptr) {
        return Failure{QStringLiteral("The section [%1] is missing").arg(section)};
    }
    const IniEntry* entry = found->find(key);
    if (entry == nullptr) {
        return Failure{QStringLiteral("The key \"%1\" is missing from section [%2]")
                           .arg(key.toLower(), section)};
    }
    return Substitution(*found, entry->key).run(entry->value);
}
