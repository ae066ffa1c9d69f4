/*
 * Cuts a reply into words in one pass from left to right, so their positions strictly increase.
 * The words are views into the caller's text, which must outlive them.
 */
#include "protocol/reply_words.h"

namespace {

bool inWord(QStringView text, qsizetype position) {
    // Positions outside the text count as separators, which lets wordStartingAt look back from 0
    // and wordEnd stop at the end.
    return position >= 0 && position < text.size() && text.at(position).isLetterOrNumber();
}

qsizetype wordEnd(QStringView text, qsizetype position) {
    while (inWord(text, position)) {
        ++position;
    }
    return position;
}

} // namespace

std::vector<ReplyWord> replyWords(QStringView reply) {
    std::vector<ReplyWord> words;
    qsizetype position = 0;
    while (position < reply.size()) {
        if (!inWord(reply, position)) {
            ++position;
            continue;
        }
        const qsizetype end = wordEnd(reply, position);
        words.push_back({position, reply.mid(position, end - position)});
        position = end;
    }
    return words;
}

QStringView wordStartingAt(QStringView reply, qsizetype position) {
    if (!inWord(reply, position) || inWord(reply, position - 1)) {
        return {};
    }
    return reply.mid(position, wordEnd(reply, position) - position);
}
