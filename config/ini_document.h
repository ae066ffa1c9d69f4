#pragma once

#include "config/outcome.h"

#include <QString>
#include <optional>
#include <vector>

// One key of a section with its value as it stands in the file, before any percent
// substitution. Keys are kept in lower case.
struct IniEntry {
    QString key;
    QString value;

    bool operator==(const IniEntry&) const = default;
};

// One section: its name exactly as written, and its keys in file order.
struct IniSection {
    QString name;
    std::vector<IniEntry> entries;

    // The entry of that key, found without regard to case; null when there is none.
    const IniEntry* find(const QString& key) const;

    bool operator==(const IniSection&) const = default;
};

// The content of an INI text: sections in file order, each with its keys and raw values.
class IniDocument {
  public:
    // Adds an empty section at the end. Gives false, and changes nothing, when a section of
    // that name (case included) is there already.
    bool addSection(const QString& name);
    // Sets a key of a section, adding the section when it is missing. The key is stored in
    // lower case; a key already there keeps its place and takes the new value.
    void setValue(const QString& section, const QString& key, const QString& value);

    const std::vector<IniSection>& sections() const { return sections_; }
    const IniSection* section(const QString& name) const;

    // The value as written, without substitution; nothing when the section or key is missing.
    std::optional<QString> rawValue(const QString& section, const QString& key) const;
    // The value with its percent forms replaced: "%%" by one percent sign and "%(name)s" by
    // the value of that key of the same section, substituted in turn. A missing section or
    // key, a reference to a missing key, any other percent sign, or substitutions nested too
    // deep (a key that refers to itself) is a failure.
    Outcome<QString> value(const QString& section, const QString& key) const;

    bool operator==(const IniDocument&) const = default;

  private:
    IniSection* findSection(const QString& name);
    std::vector<IniSection> sections_;
};
