#pragma once

#include <QString>

// Cells of a CSV file as RFC 4180 writes them and as a spreadsheet reads them safely.
//
// A text cell that begins with "=", "+", "-", "@", a tab or a carriage return would be taken
// for a formula by a spreadsheet, so it gets a leading apostrophe, which makes the spreadsheet
// show it as text. A cell that holds a comma, a quote or a line break is then quoted, its
// quotes doubled.

// A cell of text that may have come from outside (a device ID, a file name, a message).
QString csvTextCell(const QString& text);

// A cell of a number column: a plain decimal number ("25.0", "-5.5") as it is, so that it
// stays a number; anything else as text.
QString csvNumberCell(const QString& number);
