/*
 * Parses INI text line by line into a document and stops at the first faulty line, giving its
 * number. Between lines Reader keeps the open section, the key being gathered with its value
 * lines, and the indent of the last header or key line. A value may span several lines, so a key
 * is stored only when flushValue runs: at the next key line, the next header or the end of the
 * text. Percent forms are stored as they stand.
 */
#include "config/ini_reader.h"

#include <QStringList>
#include <QStringView>

namespace {

// White space as the file format counts it: the Unicode blanks and line separators, and the
// four information separators U+001C to U+001F.
bool isBlank(QChar c) {
    return c.isSpace() || (c.unicode() >= 0x1c && c.unicode() <= 0x1f);
}

QStringView stripped(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin))) {
        ++begin;
    }
    while (end > begin && isBlank(text.at(end - 1))) {
        --end;
    }
    return text.sliced(begin, end - begin);
}

qsizetype indentOf(QStringView line) {
    qsizetype indent = 0;
    while (indent < line.size() && isBlank(line.at(indent))) {
        ++indent;
    }
    return indent;
}

// Ends a line at a line feed, a carriage return or the pair of them; the pair counts once, which
// keeps line numbers right. A break at the very end adds no empty line.
QStringList splitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\n' || c == u'\r') {
            lines.append(text.sliced(start, i - start));
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
                ++i;
            }
            start = i + 1;
        }
    }
    if (start < text.size()) {
        lines.append(text.sliced(start));
    }
    return lines;
}

// The section name of a header line: the text between the opening "[" and the last "]".
std::optional<QString> headerName(QStringView content) {
    if (!content.startsWith(u'[')) {
        return std::nullopt;
    }
    const qsizetype close = content.lastIndexOf(u']');
    // Below 2 there is no closing bracket or no name, as in "[]", and the line goes on to the
    // later tests. "[a]b]" gives the name "a]b", and text after the last bracket is ignored.
    if (close < 2) {
        return std::nullopt;
    }
    return content.sliced(1, close - 1).toString();
}

// Reads one text per object: read moves the document out and does not reset the state.
class Reader {
  public:
    Outcome<IniDocument> read(const QString& text) {
        const QStringList lines = splitLines(text);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (auto status = takeLine(lines.at(i), i + 1); !status) {
                return Failure{status.error()};
            }
        }
        // No further line follows to store the last key.
        flushValue();
        return std::move(document_);
    }

  private:
    Status takeLine(QStringView line, qsizetype number) {
        const QStringView content = stripped(line);
        // Tested before the indent, so a comment inside a multi-line value does not end it,
        // however it is indented.
        if (content.startsWith(u'#') || content.startsWith(u';')) {
            return Status::success();
        }
        if (content.isEmpty()) {
            // The value may go on below, so the blank line is held for now.
            if (!currentKey_.isEmpty()) {
                valueLines_.append(QString());
            }
            return Status::success();
        }
        const qsizetype indent = indentOf(line);
        // A deeper indent continues the value even if the text looks like a header or a key line.
        // Under a key at indent 0, "  b = 1" adds "b = 1" to its value. Right after a header no
        // key is open, so an indented line there can start one.
        if (!currentKey_.isEmpty() && indent > keyIndent_) {
            valueLines_.append(content.toString());
            return Status::success();
        }
        keyIndent_ = indent;
        if (const auto name = headerName(content)) {
            return openSection(*name, number);
        }
        // Null only until the first header, as a name from headerName has at least one character.
        if (currentSection_.isNull()) {
            return fail(number, QStringLiteral("a line stands before the first section header"));
        }
        return takeKeyLine(content, number);
    }

    Status openSection(const QString& name, qsizetype number) {
        // Must run while currentSection_ still names the section the gathered key belongs to.
        flushValue();
        if (!document_.addSection(name)) {
            return fail(number, QStringLiteral("the section [%1] is given twice").arg(name));
        }
        currentSection_ = name;
        return Status::success();
    }

    Status takeKeyLine(QStringView content, qsizetype number) {
        const qsizetype equals = content.indexOf(u'=');
        const qsizetype colon = content.indexOf(u':');
        // The earlier sign splits the line: "time = 10:30" splits at the equals sign, while
        // "a:b=c" gives key a with value "b=c".
        const qsizetype separator = equals < 0 ? colon : (colon < 0 ? equals : qMin(equals, colon));
        if (separator < 0) {
            return fail(number, QStringLiteral("the line is neither a section header, a key line, "
                                               "a comment nor a continuation"));
        }
        const QString key = stripped(content.first(separator)).toString().toLower();
        if (key.isEmpty()) {
            return fail(number, QStringLiteral("the key line has no key"));
        }
        // The previous key enters the document only here, so flushing after the duplicate test
        // would miss a key repeated on the very next line.
        flushValue();
        if (document_.section(currentSection_)->find(key) != nullptr) {
            return fail(number, QStringLiteral("the key \"%1\" is given twice in section [%2]")
                                    .arg(key, currentSection_));
        }
        currentKey_ = key;
        valueLines_ = QStringList{stripped(content.sliced(separator + 1)).toString()};
        return Status::success();
    }

    // Stores the value gathered for the current key; empty lines at its end are dropped.
    void flushValue() {
        if (currentKey_.isEmpty()) {
            return;
        }
        // The first entry stays even when empty, so "key =" stores an empty value. Blank lines in
        // the middle stay too: "a", "", "b" are joined with two line feeds between a and b.
        while (valueLines_.size() > 1 && valueLines_.last().isEmpty()) {
            valueLines_.removeLast();
        }
        document_.setValue(currentSection_, currentKey_, valueLines_.join(u'\n'));
        currentKey_.clear();
        valueLines_.clear();
    }

    static Failure fail(qsizetype number, const QString& why) {
        // why is inserted last, so a "%1" in a key quoted there is not taken for a placeholder.
        return Failure{QStringLiteral("Line %1: %2").arg(number).arg(why)};
    }

    IniDocument document_;
    QString currentSection_;
    QString currentKey_;
    QStringList valueLines_;
    qsizetype keyIndent_ = 0;
};

} // namespace

Outcome<IniDocument> readIni(const QString& text) {
    return Reader().read(text);
}
