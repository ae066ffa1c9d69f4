#pragma once

#include "files/outcome.h"
#include "templates/hash_index.h"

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
// are and reading a large text stays linear in its size. The indexes hold positions only, a
// few bytes for each section and key, so that a text of many small sections costs little
// more memory than its strings.
class IniDocument {
  public:
    // Adds an empty section at the end. Gives false, and changes nothing, when a section of
    // that name (case included) is there already.
    bool addSection(const QString& name);
    // Makes room for that many sections in all, so that adding them moves none; a reader that
    // counts the headers of a large text first needs no more memory than the sections take.
    void reserveSections(qsizetype count) { sections_.reserve(static_cast<size_t>(count)); }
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
    struct EntryPosition {
        quint32 section;
        quint32 entry;
    };

    std::optional<quint32> sectionPosition(const QString& name) const;
    // The entry of a key already in lower case in the section at that position.
    const EntryPosition* entryPosition(quint32 section, const QString& lowered) const;

    std::vector<IniSection> sections_;
    HashIndex<quint32> sectionIndex_;     // by name, case included
    HashIndex<EntryPosition> entryIndex_; // by section position and lower-case key
};
