#include "settings/input_rules.h"

#include <QStringEncoder>

// Qt's GBK codec, which this platform's Qt takes from ICU.
std::optional<qsizetype> gbkByteLength(const QString& text) {
    // Stateless, so that a high surrogate at the end counts as an error instead of waiting
    // for its partner.
    QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder.encode(text);
    if (!encoder.isValid() || encoder.hasError()) {
        return std::nullopt;
    }
    return bytes.size();
}
