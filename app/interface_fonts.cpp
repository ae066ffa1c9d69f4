/*
 * Chooses the families the window's text is drawn in and sets them on a copy of the base font.
 * interfaceFont passes the installed families to interfaceFamilies, which reads only that
 * FontFamilies value and never the font database, so a hand-made value works as well. Each step
 * there is one firstDrawing search, and the next candidate list is tried only when the last gave
 * an empty name.
 */
#include "app/interface_fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <algorithm>

namespace {

// The first of `candidates` that is present and draws the sample.
QString firstDrawing(const QStringList& candidates, const QString& sample,
                     const FontFamilies& families) {
    const auto found =
        std::find_if(candidates.begin(), candidates.end(), [&](const QString& family) {
            // Presence is tested first: QFont quietly substitutes another font for a missing
            // family, and the substitute's glyphs could pass the sample.
            return families.present.contains(family) && families.draws(family, sample);
        });
    return found == candidates.end() ? QString() : *found;
}

} // namespace

QStringList interfaceFamilies(const QStringList& preferred, const QStringList& preferredChinese,
                              const QString& systemFamily, const FontFamilies& families) {
    QString first = firstDrawing(preferred, latinAndCyrillicSample, families);
    if (first.isEmpty()) {
        first = firstDrawing({systemFamily}, latinAndCyrillicSample, families);
    }
    if (first.isEmpty()) {
        first = firstDrawing(families.present, latinAndCyrillicSample, families);
    }
    if (first.isEmpty()) {
        return {};
    }
    if (families.draws(first, chineseSample)) {
        return {first};
    }
    QString chinese = firstDrawing(preferredChinese, chineseSample, families);
    if (chinese.isEmpty()) {
        chinese = firstDrawing(families.present, chineseSample, families);
    }
    // The order counts: Qt takes a character from the earliest family that has it, so `chinese`
    // fills in only what `first` lacks.
    return chinese.isEmpty() ? QStringList{first} : QStringList{first, chinese};
}

FontFamilies installedFontFamilies() {
    FontFamilies families;
    const QStringList all = QFontDatabase::families();
    std::copy_if(all.begin(), all.end(), std::back_inserter(families.present),
                 [](const QString& family) { return !QFontDatabase::isPrivateFamily(family); });
    families.draws = [](const QString& family, const QString& sample) {
        QFont font(family);
        // Only the font the family gives: no fallback to others for the characters it lacks.
        font.setStyleStrategy(QFont::NoFontMerging);
        const QFontMetrics metrics(font);
        // Tests one UTF-16 unit at a time, which fits samples without surrogate pairs, as both
        // samples here are.
        return std::all_of(sample.begin(), sample.end(),
                           [&](QChar character) { return metrics.inFont(character); });
    };
    return families;
}

QFont interfaceFont(const QFont& base, const QStringList& preferred,
                    const QStringList& preferredChinese) {
    const QStringList chosen =
        interfaceFamilies(preferred, preferredChinese, base.family(), installedFontFamilies());
    if (chosen.isEmpty()) {
        return base;
    }
    QFont font = base;
    font.setFamilies(chosen);
    return font;
}
