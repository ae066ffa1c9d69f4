/*
 * Builds the contents of large template files in memory. Each maker starts from the same head,
 * whose [PARA] section is still open, and then either adds numbered pieces while they fit or
 * stretches a run of one character until the text has the size asked for. templateShapes() pairs
 * the makers with the names the benchmark prints. The size must be larger than the head.
 */
#include "bench/template_shapes.h"

#include <functional>

namespace {

// Every key a template needs, with the PARA section open at the end.
QByteArray templateHead() {
    // [PARA] has to come last: the makers append straight after the head, and keys they add
    // without a section of their own land in it.
    QByteArray text = "[Setting]\ntempstyle = 0\nstartmode = 0\nrecordinterval = 10\n"
                      "startdelay = 30\ntimezone = 14\n\n[PDF]\npdfcompanyname = \npdfurl = \n"
                      "pdftitle = \npdftitlecolor = 223E7D\npdfshipmentid = \npdflanguage = 2\n"
                      "pdftimeformat = 0\npdfpassword = \n\n[PARA]\n";
    for (const char* key : {"h2enable", "h2temp", "h2type", "h2delay", "h1enable", "h1temp",
                            "h1humi", "h1type", "h1delay", "l1enable", "l1temp", "l1humi", "l1type",
                            "l1delay", "l2enable", "l2temp", "l2type", "l2delay"}) {
        text += QByteArray(key) + " = 0\n";
    }
    return text;
}

// The head followed by pieces number 0, 1, 2, ... for as long as they fit in `bytes`.
QByteArray grown(QByteArray text, qint64 bytes, const std::function<QByteArray(int)>& piece) {
    text.reserve(bytes);
    for (int number = 0;; ++number) {
        const QByteArray next = piece(number);
        // A piece that would pass the limit is left out whole, so the text ends on a complete line
        // and may be a little shorter than `bytes`. Pieces must not be empty, or the loop would
        // not end.
        if (text.size() + next.size() > bytes) {
            return text;
        }
        text += next;
    }
}

// The head followed by one line of `before`, `fill` repeated, and `after`, `bytes` long.
QByteArray filled(const QByteArray& before, char fill, const QByteArray& after, qint64 bytes) {
    const QByteArray head = templateHead() + before;
    // The fill takes what the other parts leave: for 1000 bytes, a head of 600 and an `after` of
    // 1, it is 399 characters long.
    return head + QByteArray(bytes - head.size() - after.size(), fill) + after;
}

QByteArray manyKeys(qint64 bytes) {
    return grown(templateHead(), bytes, [](int number) {
        return "key" + QByteArray::number(number) + " = " + QByteArray::number(number) + "\n";
    });
}

QByteArray manySectionsWithAKey(qint64 bytes) {
    return grown(templateHead(), bytes,
                 [](int number) { return "[s" + QByteArray::number(number) + "]\nk = v\n"; });
}

QByteArray manyEmptySections(qint64 bytes) {
    // Base 36 keeps the names short yet distinct, so that more sections fit: number 35 gives "[z]"
    // and number 36 gives "[10]".
    return grown(templateHead(), bytes,
                 [](int number) { return "[" + QByteArray::number(number, 36) + "]\n"; });
}

QByteArray oneLongLine(qint64 bytes) {
    return filled("long = ", 'x', "\n", bytes);
}

QByteArray blankLinesAtTheEnd(qint64 bytes) {
    return filled("last = 1\n", '\n', "", bytes);
}

QByteArray blankLinesWithinAValue(qint64 bytes) {
    // The closing line starts with a tab, like the continued lines in continuedValues(), so that
    // the blank lines stand between two parts of one value.
    return filled("value = first", '\n', "\tlast\n", bytes);
}

QByteArray manyComments(qint64 bytes) {
    return grown(templateHead(), bytes,
                 [](int number) { return "; comment " + QByteArray::number(number) + "\n"; });
}

// Many keys, each hundredth with a long value of continued lines, referring to the template.
QByteArray continuedValues(qint64 bytes) {
    const QByteArray continuation = "\t" + QByteArray(70, 'c') + "\n";
    return grown(templateHead(), bytes, [&](int number) {
        QByteArray piece = "extra" + QByteArray::number(number) + " = %(h2temp)s%%\n";
        // Number 0 counts too, so the first piece is already a long one: 400 lines of 72 bytes
        // (tab, 70 characters, newline), 28,800 bytes in all.
        if (number % 100 == 0) {
            piece += continuation.repeated(400);
        }
        return piece;
    });
}

} // namespace

const std::vector<TemplateShape>& templateShapes() {
    // Built on the first call and kept until the program ends, so the reference stays valid. It
    // holds only names and function pointers; no template text exists until make() is called.
    static const std::vector<TemplateShape> shapes = {
        {"many keys in one section", manyKeys},
        {"many sections of one key", manySectionsWithAKey},
        {"many empty sections", manyEmptySections},
        {"one long line", oneLongLine},
        {"many blank lines after the last key", blankLinesAtTheEnd},
        {"many blank lines within a value", blankLinesWithinAValue},
        {"many comment lines", manyComments},
        {"long continued values, references", continuedValues},
    };
    return shapes;
}
