/*
 * Checks which font families are chosen for the interface, using made-up systems in place of the
 * real font database. Each row lists installed fonts and the scripts they draw; familiesOf turns
 * that into the list and the drawing test that interfaceFamilies asks. The result holds a family
 * for Latin and Cyrillic first, then a Chinese one if the first cannot draw Chinese.
 */
#include "app/interface_fonts.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

// Values are combined as bits: 2 | 4 draws all scripts. latinOnly has a bit of its own, which
// neither sample test looks for, so such a font fails both.
enum Draws { latinOnly = 1, latinAndCyrillic = 2, chinese = 4, nothing = 0 };

// A system's fonts: each family and the scripts its font draws.
using Installed = QList<QPair<QString, int>>;

FontFamilies familiesOf(const Installed& installed) {
    FontFamilies families;
    QMap<QString, int> scripts;
    for (const auto& [family, draws] : installed) {
        families.present.append(family);
        scripts[family] = draws;
    }
    // The map is captured by value because the function object outlives this call. A family that
    // is not installed draws nothing.
    families.draws = [scripts](const QString& family, const QString& sample) {
        const int draws = scripts.value(family, nothing);
        if (sample == latinAndCyrillicSample) {
            return (draws & latinAndCyrillic) != 0;
        }
        return sample == chineseSample && (draws & chinese) != 0;
    };
    return families;
}

struct Case {
    const char* name;
    Installed installed;
    QString systemFamily;
    QStringList chosen;
};

// Earlier names win, provided that the font is installed and draws the sample.
const QStringList preferred = {"Segoe UI", "Tahoma"};
const QStringList preferredChinese = {"Microsoft YaHei", "SimSun"};

// The fallbacks run from the preferred names to the system's own family and then to other
// installed fonts. On Wine neither preferred name is present and the system's "Tahoma" is missing
// too, so DejaVu Sans is taken, with WenQuanYi Micro Hei for Chinese. If no font draws Latin and
// Cyrillic, the list is empty.
const Case cases[] = {
    {"WindowsWithItsFonts",
     {{"Arial", latinAndCyrillic},
      {"Microsoft YaHei", latinAndCyrillic | chinese},
      {"Segoe UI", latinAndCyrillic}},
     "Segoe UI",
     {"Segoe UI", "Microsoft YaHei"}},
    {"OlderWindowsWithoutSegoeUi",
     {{"SimSun", latinAndCyrillic | chinese}, {"Tahoma", latinAndCyrillic}},
     "Tahoma",
     {"Tahoma", "SimSun"}},
    // A name the system lists for a font that stands in for it and draws nothing.
    {"AStandInThatDrawsNothing",
     {{"Segoe UI", nothing}, {"Tahoma", latinAndCyrillic}, {"Microsoft YaHei", chinese}},
     "Segoe UI",
     {"Tahoma", "Microsoft YaHei"}},
    {"TheSystemsOwnFontWhereNoneIsThere",
     {{"Courier New", latinAndCyrillic},
      {"Noto Sans", latinAndCyrillic},
      {"Noto Sans SC", chinese}},
     "Noto Sans",
     {"Noto Sans", "Noto Sans SC"}},
    // Wine without Windows fonts: the system names fonts that are not there.
    {"WineWithTheHostsFontsAlone",
     {{"DejaVu Sans", latinAndCyrillic},
      {"DejaVu Serif", latinAndCyrillic},
      {"WenQuanYi Micro Hei", latinAndCyrillic | chinese}},
     "Tahoma",
     {"DejaVu Sans", "WenQuanYi Micro Hei"}},
    {"AFontWithoutCyrillicIsPassedOver",
     {{"Segoe UI", latinOnly}, {"Old Sans", latinOnly}, {"Cyrillic Sans", latinAndCyrillic}},
     "Old Sans",
     {"Cyrillic Sans"}},
    {"OneFontForEveryScript",
     {{"Segoe UI", latinAndCyrillic | chinese}, {"Microsoft YaHei", chinese}},
     "Segoe UI",
     {"Segoe UI"}},
    {"NoChineseFontAnywhere", {{"Tahoma", latinAndCyrillic}}, "Tahoma", {"Tahoma"}},
    {"NothingDrawsTheWindowsTexts", {{"Symbols", nothing}, {"Old Sans", latinOnly}}, "Symbols", {}},
};

class InterfaceFamilies : public ::testing::TestWithParam<Case> {};

TEST_P(InterfaceFamilies, ArePresentAndDrawLatinCyrillicAndChinese) {
    const Case& row = GetParam();
    EXPECT_EQ(
        interfaceFamilies(preferred, preferredChinese, row.systemFamily, familiesOf(row.installed)),
        row.chosen);
}

INSTANTIATE_TEST_SUITE_P(Systems, InterfaceFamilies, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // The row's name becomes part of the test's name, so it must be
                             // unique and hold only letters, digits and underscores.
                             return info.param.name;
                         });

} // namespace
