#pragma once

#include "cli/cli_io.h"
#include "config/outcome.h"
#include "config/template_sections.h"

#include <QString>
#include <optional>

class SecretBox;

// The template a write or a station sends, and where its PDF password came from.
struct WriteTemplate {
    TemplateSettings settings;
    // "template", "file" or "standard input"; for the run log and JSON, never the password.
    QString passwordSource;
};

// Loads the template for write and provision. With `passwordFile` the PDF password is the
// first line of that file ("-": of standard input) and the template's own password is not
// opened, so a template protected by another user or computer serves all the same. Without
// it, a template whose password cannot be opened here fails with a message that says so and
// how to go on. Failure messages name the file and end in "; nothing was sent".
Outcome<WriteTemplate> loadWriteTemplate(const CliIo& io, const QString& templatePath,
                                         const std::optional<QString>& passwordFile,
                                         SecretBox& secrets);

// The password in the bytes of a password file: its first line, without the line end.
QString passwordFromFileBytes(const QByteArray& bytes);
