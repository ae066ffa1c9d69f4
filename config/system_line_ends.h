#pragma once

#include <QString>

// `text`, whose lines end in "\n", with the line ends of this system's text files: "\n" on
// Linux, "\r\n" on Windows. Reading takes either.
QString withSystemLineEnds(QString text);
