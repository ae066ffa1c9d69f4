#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>

// What the value of an option, or a command's argument, is: what a shell completion offers
// for it.
enum class ValueKind {
    None,          // the option takes no value
    Number,        // a number: nothing to offer
    Text,          // a date, a name: nothing to offer
    OptionalCount, // --simulate: a count after "=", or a bare number after it, or nothing
    Template,      // a template file, *.ftpl
    RunLog,        // a CSV file, *.csv: a run log, an export of the audit trail
    PasswordFile,  // any file, or "-" for standard input
    Device,        // a logger: the device paths and device IDs "kelvane-cli list" prints
    CommandName,   // one of kelvane-cli's commands
    Shell,         // a shell that kelvane-cli has a completion for
    AuditStore,    // any file: an SQLite file, or a postgresql:// URL typed out
    AuditAction,   // what "audit" does: list, show, export or verify
};

// The file suffix of a kind of file ("ftpl"), or nothing.
QString fileSuffix(ValueKind kind);

// What kelvane-cli says of an option besides its names and help: for the completions and the
// manual page.
struct OptionFacts {
    ValueKind value = ValueKind::None;
    // The long names of the options it does not go with (in either order).
    QStringList excludes = {};
    // It does its job and nothing else, whatever else the line holds (--help, --version).
    bool alone = false;
    // Its entry in the manual page (manual_page.h says how it is marked); the help's text when
    // empty.
    QString manual = {};
};

// An option of kelvane-cli: the parser's option with what the completions and the manual page
// need to know of it.
class CliOption : public QCommandLineOption {
  public:
    CliOption(const QStringList& names, const QString& description, OptionFacts facts = {});
    CliOption(const QStringList& names, const QString& description, const QString& valueName,
              OptionFacts facts = {});

    const OptionFacts& facts() const { return facts_; }
    bool takesValue() const { return !valueName().isEmpty(); }
    // "--device"
    QString longName() const;
    // "-d", "--device": the short name first.
    QStringList writtenNames() const;
    // A few words for a completion's list: the help's text up to its first ";" or ". ", with
    // what is in brackets left out: "take the PDF password from the first line of FILE in place
    // of the template's".
    QString brief() const;

  private:
    OptionFacts facts_;
};

// The options as the parser takes them.
QList<QCommandLineOption> parserOptions(const QList<CliOption>& options);
