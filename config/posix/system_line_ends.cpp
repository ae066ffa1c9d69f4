/*
 * Returns the text unchanged, because "\n" already is the line end here.
 */
#include "config/system_line_ends.h"

QString withSystemLineEnds(QString text) {
    return text;
}
