/*
 * Checks how the percent forms in a value are resolved when the value is looked up. A table drives
 * one parameterised test: each row's section is read first, which has to succeed even with a
 * malformed percent form, and only the lookup of the key then gives the resolved text or an error.
 * A separate test covers a value whose nesting is within the allowed depth but whose resolved text
 * would be enormous.
 */
#include "templates/ini_reader.h"

#include <gtest/gtest.h>

namespace {

struct PercentCase {
    const char* name;
    const char* section; // the body of section [s]
    const char* key;
    const char* expected; // nullptr: the value cannot be read
    // Rows that resolve leave this out; it is looked at only when `expected` is null.
    const char* errorPart = "";
};

class IniPercentForms : public testing::TestWithParam<PercentCase> {};

TEST_P(IniPercentForms, ResolveOrFail) {
    const PercentCase& c = GetParam();
    const auto document = readIni(QStringLiteral("[s]\n") + QString::fromUtf8(c.section));
    // Reading keeps values raw, so a bad percent sign must not show up as an error yet.
    ASSERT_TRUE(document.ok()) << document.error().toStdString();
    const auto value = document->value(QStringLiteral("s"), QString::fromUtf8(c.key));
    if (c.expected == nullptr) {
        ASSERT_FALSE(value.ok()) << value->toStdString();
        EXPECT_TRUE(value.error().contains(QString::fromUtf8(c.errorPart)))
            << value.error().toStdString();
    } else {
        ASSERT_TRUE(value.ok()) << value.error().toStdString();
        EXPECT_EQ(value->toStdString(), c.expected);
    }
}

// The two deep rows fix the limit: a to j are ten values and resolve, a to k are eleven and fail.
// Resolved text is not scanned again: b = 50%% gives "50%", and a second pass over it in a would
// fail on the single percent sign.
const PercentCase percentCases[] = {
    {"NoPercent", "a = plain\n", "a", "plain"},
    {"DoublePercent", "a = 80%%\n", "a", "80%"},
    {"FourPercents", "a = %%%%\n", "a", "%%"},
    {"Reference", "a = x%(b)sz\nb = y\n", "a", "xyz"},
    {"ReferenceWithoutRegardToCase", "a = %(B)s\nb = y\n", "a", "y"},
    {"ReferenceToAKeyBelow", "a = %(b)s\nb = later\n", "a", "later"},
    {"NestedReference", "a = <%(b)s>\nb = [%(c)s]\nc = %%\n", "a", "<[%]>"},
    {"ReferencedDoublePercentBecomesOne", "a = %(b)s\nb = 50%%\n", "a", "50%"},
    {"ReferenceToAMultiLineValue", "a = %(b)s!\nb = one\n  two\n", "a", "one\ntwo!"},
    {"NineLevelsDeep",
     "a = %(b)s\nb = %(c)s\nc = %(d)s\nd = %(e)s\ne = %(f)s\nf = %(g)s\n"
     "g = %(h)s\nh = %(i)s\ni = %(j)s\nj = %%end\n",
     "a", "%end"},
    {"SinglePercent", "a = 80%\n", "a", nullptr, "a percent sign must be followed"},
    {"PercentBeforeLetter", "a = %s\n", "a", nullptr, "a percent sign must be followed"},
    {"OddPercents", "a = %%%\n", "a", nullptr, "a percent sign must be followed"},
    {"UnclosedReference", "a = %(b\nb = 1\n", "a", nullptr, "%(name)s"},
    {"ReferenceWithoutS", "a = %(b)d\nb = 1\n", "a", nullptr, "%(name)s"},
    {"EmptyReference", "a = %()s\n", "a", nullptr, "%(name)s"},
    {"ReferenceToAMissingKey", "a = %(zz)s\n", "a", nullptr, "missing key \"zz\""},
    {"ReferenceIsNotStripped", "a = %( b )s\nb = 1\n", "a", nullptr, "missing key \" b \""},
    {"SelfReference", "a = %(a)s\n", "a", nullptr, "nested more than 10 deep"},
    {"ReferenceLoop", "a = %(b)s\nb = x%(a)s\n", "a", nullptr, "nested more than 10 deep"},
    {"ElevenLevelsDeep",
     "a = %(b)s\nb = %(c)s\nc = %(d)s\nd = %(e)s\ne = %(f)s\nf = %(g)s\n"
     "g = %(h)s\nh = %(i)s\ni = %(j)s\nj = %(k)s\nk = %%\n",
     "a", nullptr, "nested more than 10 deep"},
    {"BadPercentInAReferencedValue", "a = %(b)s\nb = 5%\n", "a", nullptr,
     "a percent sign must be followed"},
    {"MissingKey", "a = 1\n", "b", nullptr, "The key \"b\" is missing"},
};

// GoogleTest accepts only letters, digits and underscores in these names and needs them to be
// unique, which binds the `name` of each row.
INSTANTIATE_TEST_SUITE_P(Substitution, IniPercentForms, testing::ValuesIn(percentCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The values a to i each refer eight times to the next one, and j resolves to 11 characters, so a
// would need 8^9 * 11, about 1.48 billion characters. The chain is ten values long, which the
// depth limit allows, so a limit on length has to stop it.
TEST(IniPercentForms, AValueThatGrowsWithoutBoundFailsInsteadOfExhaustingMemory) {
    QString text = QStringLiteral("[s]\n");
    const QString eight = QStringLiteral("%(x)s%(x)s%(x)s%(x)s%(x)s%(x)s%(x)s%(x)s");
    for (char level = 'a'; level < 'j'; ++level) {
        // replace() changes the string it is called on, so it works on a copy of the pattern; for
        // level a each x becomes b.
        text += QChar(level) + QStringLiteral(" = ") +
                QString(eight).replace(u'x', QChar(level + 1)) + u'\n';
    }
    text += QStringLiteral("j = %%0123456789\n");
    const auto document = readIni(text);
    ASSERT_TRUE(document.ok());
    const auto value = document->value(QStringLiteral("s"), QStringLiteral("a"));
    ASSERT_FALSE(value.ok());
    EXPECT_TRUE(value.error().contains(QStringLiteral("too long"))) << value.error().toStdString();
}

} // namespace
