#pragma once

#include "config/outcome.h"

#include <QHash>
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

    bool operator==(const IniSection&) const = default;
};

// The content of an INI text: sections in file order, each with its keys and raw values.
// Sections and keys are also indexed, so that finding one costs the same however many there
// are and reading a large text stays linear in its size.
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
    // The entry of that key of the section, the key found without regard to case; null when
    // the section or the key is missing.
    const IniEntry* entry(const QString& section, const QString& key) const;

    // The value as written, without substitution; nothing when the section or key is missing.
    std::optional<QString> rawValue(const QString& section, const QString& key) const;
    // The value with its percent forms replaced: "%%" by one percent sign and "%(name)s" by
    // the value of that key of the same section, substituted in turn. A missing section or
    // key, a reference to a missing key, any other percent sign, or substitutions nested too
    // deep (a key that refers to itself) is a failure. Each key's substitution is worked out
    // once per call, so a key that many others refer to costs its length only once.
    Outcome<QString> value(const QString& section, const QString& key) const;

    bool operator==(const IniDocument& other) const { return sections_ == other.sections_; }

  private:
    std::optional<qsizetype> sectionPosition(const QString& name) const;

    std::vector<IniSection> sections_;
    QHash<QString, qsizetype> sectionPositions_;            // name -> position
    std::vector<QHash<QString, qsizetype>> entryPositions_; // per section: key -> position
};
