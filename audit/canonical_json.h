#pragma once

#include <QByteArray>
#include <QJsonValue>

// The one byte form of a JSON value that the audit trail hashes and signs. It never changes
// between versions of the tool, since records signed by one version are verified by every
// later one:
//
// - UTF-8, no byte-order mark, no white space outside strings;
// - an object's members sorted by the UTF-8 bytes of their names, each name once;
// - a string between double quotes, with `"` as `\"`, `\` as `\\`, the characters U+0000 to
//   U+001F as `\u00xx` (lower-case hexadecimal) and every other character as itself;
// - a number that is a whole number of magnitude below 2^53 in plain decimal digits ("-12",
//   "0", never "-0" or "1e3"); any other number in the shortest form that reads back to the
//   same double, as C++'s std::to_chars writes it ("8.5", "1e+300");
// - true, false and null as those words.
QByteArray canonicalJson(const QJsonValue& value);
