#include "seams/trace.h"

#include "seams/printable_text.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QString hidden = QStringLiteral("[hidden]");

void writeToStandardOutput(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Where the value after a marker ends: at ";", a line end, or a line end written
// out as \r or \n (serial lines are traced with their bytes escaped).
qsizetype endOfValue(const QString& text, qsizetype from) {
    for (qsizetype at = from; at < text.size(); ++at) {
        const QChar c = text.at(at);
        if (c == u';' || c == u'\r' || c == u'\n') {
            return at;
        }
        if (c == u'\\' && at + 1 < text.size() &&
            (text.at(at + 1) == u'r' || text.at(at + 1) == u'n')) {
            return at;
        }
    }
    return text.size();
}

using Hidden = std::vector<bool>; // per character of a line: to be hidden

// Every place where `secret` stands in `text`, in any letter case: a logger may echo a
// password in capitals or lower case.
void hideOccurrences(const QString& text, const QString& secret, Hidden& hide) {
    for (qsizetype at = text.indexOf(secret, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(secret, at + 1, Qt::CaseInsensitive)) {
        std::fill_n(hide.begin() + at, secret.size(), true);
    }
}

struct Span {
    qsizetype start;
    qsizetype end;
};

// Where the values after the markers stand.
std::vector<Span> markedValues(const QString& text, const QStringList& markers) {
    std::vector<Span> values;
    for (const QString& marker : markers) {
        for (qsizetype at = text.indexOf(marker, 0, Qt::CaseInsensitive); at >= 0;
             at = text.indexOf(marker, at + 1, Qt::CaseInsensitive)) {
            const qsizetype start = at + marker.size();
            values.push_back({start, endOfValue(text, start)});
        }
    }
    return values;
}

QStringList valuesAfterMarkers(const QString& text, const QStringList& markers) {
    QStringList values;
    for (const Span& value : markedValues(text, markers)) {
        values.append(text.mid(value.start, value.end - value.start));
    }
    return values;
}

void hideAfterMarkers(const QString& text, const QStringList& markers, Hidden& hide) {
    for (const Span& value : markedValues(text, markers)) {
        std::fill(hide.begin() + value.start, hide.begin() + value.end, true);
    }
}

// Each run of hidden characters becomes one "[hidden]".
QString withHiddenRuns(const QString& text, const Hidden& hide) {
    QString shown;
    shown.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (!hide[static_cast<std::size_t>(at)]) {
            shown += text.at(at);
        } else if (at == 0 || !hide[static_cast<std::size_t>(at - 1)]) {
            shown += hidden;
        }
    }
    return shown;
}

} // namespace

Trace::Trace() : sink_(writeToStandardOutput) {}

Trace::Trace(Sink sink) : sink_(std::move(sink)) {}

void Trace::line(const QString& text) {
    std::lock_guard lock(mutex_);
    for (const QString& value : valuesAfterMarkers(text, markers_)) {
        addSecretLocked(value.trimmed());
    }
    // Masked first: a password is found in the text as the logger sent it.
    sink_(printableText(maskedLocked(text), Backslashes::Kept));
}

void Trace::addSecret(const QString& secret) {
    std::lock_guard lock(mutex_);
    addSecretLocked(secret);
}

void Trace::addSecretLocked(const QString& secret) {
    // Secrets match in any letter case, so one spelling of each is enough.
    if (!secret.isEmpty() && !secrets_.contains(secret, Qt::CaseInsensitive)) {
        secrets_.append(secret);
    }
}

void Trace::hideValuesAfter(const QString& marker) {
    std::lock_guard lock(mutex_);
    if (!marker.isEmpty() && !markers_.contains(marker, Qt::CaseInsensitive)) {
        markers_.append(marker);
    }
}

void Trace::clearSecrets() {
    std::lock_guard lock(mutex_);
    secrets_.clear();
}

QString Trace::masked(const QString& text) const {
    std::lock_guard lock(mutex_);
    return maskedLocked(text);
}

QString Trace::maskedLocked(const QString& text) const {
    Hidden hide(static_cast<std::size_t>(text.size()), false);
    for (const QString& secret : secrets_) {
        hideOccurrences(text, secret, hide);
    }
    hideAfterMarkers(text, markers_, hide);
    return withHiddenRuns(text, hide);
}
