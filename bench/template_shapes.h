#pragma once

#include <QByteArray>
#include <vector>

// A kind of large template: a complete, loadable template grown to about a given size by
// one kind of content.
struct TemplateShape {
    const char* name;
    QByteArray (*make)(qint64 bytes);
};

// Every shape the template benchmark loads: many keys in one section, many sections (with a
// key each and empty), one long line, many blank lines (after the last key and within a
// value), many comment lines, and long continued values with references.
const std::vector<TemplateShape>& templateShapes();
