#pragma once

#include "files/outcome.h"
#include "templates/ini_document.h"

#include <QString>

// Reads INI text by these rules:
// - a header line "[name]" opens a section; the name is taken exactly, case included;
// - a key line is "key = value" or "key : value" (the first "=" or ":" separates); blanks
//   around the key and the value are dropped and the key is kept in lower case;
// - a line whose first non-blank character is "#" or ";" is a comment; after a key, those
//   characters belong to the value;
// - a line indented deeper than the key line above continues its value, joined with a line
//   break; empty lines may stand anywhere, and within a value they are kept when more of the
//   value follows;
// - lines may end in CR LF, LF or CR.
// The text is unreadable, and the whole read fails, when a line stands before the first
// header, when a line is none of these kinds, or when a section, or a key within a section,
// is given twice. Percent forms are not looked at here; IniDocument::value resolves them.
Outcome<IniDocument> readIni(const QString& text);
