#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

// Reads CSV text back as RFC 4180 defines it: records end in CR LF, a field in quotes may hold
// commas, quotes (doubled) and line breaks. No value when the text is not well-formed CSV.
inline std::optional<std::vector<QStringList>> parseCsv(const QByteArray& bytes) {
    enum class State { FieldStart, Plain, Quoted, AfterQuotes };
    const QString text = QString::fromUtf8(bytes);
    std::vector<QStringList> records;
    QStringList record;
    QString field;
    State state = State::FieldStart;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text.at(at);
        const bool next = at + 1 < text.size();
        if (state == State::Quoted) {
            if (c != u'"') {
                field += c;
            } else if (next && text.at(at + 1) == u'"') {
                field += c;
                ++at;
            } else {
                state = State::AfterQuotes;
            }
        } else if (c == u',') {
            record.append(std::exchange(field, QString()));
            state = State::FieldStart;
        } else if (c == u'\r' && next && text.at(at + 1) == u'\n') {
            record.append(std::exchange(field, QString()));
            records.push_back(std::exchange(record, QStringList()));
            state = State::FieldStart;
            ++at;
        } else if (state == State::AfterQuotes || c == u'\r' || c == u'\n') {
            return std::nullopt; // text after the closing quote, or a bare line break
        } else if (c == u'"') {
            if (state == State::Plain) {
                return std::nullopt; // a quote inside an unquoted field
            }
            state = State::Quoted;
        } else {
            field += c;
            state = State::Plain;
        }
    }
    if (state != State::FieldStart || !record.isEmpty()) {
        return std::nullopt; // the last record does not end in CR LF
    }
    return records;
}
