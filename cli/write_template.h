#pragma once

#include "cli/cli_io.h"
#include "files/outcome.h"
#include "templates/template_sections.h"

#include <QString>
#include <optional>

class SecretBox;

// The template a write or a station sends, and where its PDF password came from.
struct WriteTemplate {
    TemplateSettings settings;
    // "template", "file", "standard input", "logger" (each logger keeps its own) or
    // "cleared"; for the run log and JSON, never the password.
    QString passwordSource;
};

// What the command line says of the PDF password to send.
struct PasswordChoice {
    std::optional<QString> file; // --pdf-password-file: its first line ("-": standard input's)
    bool clear = false;          // --clear-pdf-password: an empty password, which clears it
};

// Loads the template for write and provision, with the PDF password the choice gives:
// - a password file's first line, which must not be empty, in place of the template's own,
//   so that a template protected by another user or computer serves all the same;
// - with `clear`, no password at all, which clears the logger's;
// - else the template's, opened here. A template without a password (saved without it, or
//   with an empty one) carries none: each logger keeps its own, for a password is cleared
//   only when the command line says so.
// A template whose password cannot be opened here fails with a message that says so and how
// to go on. Failure messages name the file and end in "; nothing was sent".
Outcome<WriteTemplate> loadWriteTemplate(const CliIo& io, const QString& templatePath,
                                         const PasswordChoice& password, SecretBox& secrets);
