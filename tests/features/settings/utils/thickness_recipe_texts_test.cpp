#include "features/settings/utils/thickness_recipe_texts.h"

#include "core/utils/label_translation.h"

#include <gtest/gtest.h>

namespace quorvalin {
namespace {

QString bandRange(const char *key, std::initializer_list<std::pair<const char *, const char *>> values)
{
    QString text = translate(QString::fromLatin1(key));
    for (const auto &[name, value] : values)
        text.replace(QString::fromLatin1(name), QString::fromLatin1(value));
    return text;
}

struct BandLinesCase {
    const char *name;
    std::vector<BaseVolumeThresholdRule> rules;
    std::vector<RecipeBandLine> lines;
};

void PrintTo(const BandLinesCase &c, std::ostream *os) { *os << c.name; }

class RecipeBandLinesTest : public ::testing::TestWithParam<BandLinesCase> {};

TEST_P(RecipeBandLinesTest, OneLinePerRuleAndOneAbove)
{
    EXPECT_EQ(ThicknessRecipeTexts::volumeBandLines(GetParam().rules, QStringLiteral("en")), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Ladders, RecipeBandLinesTest,
    ::testing::Values(
        BandLinesCase{"none", {}, {}},
        BandLinesCase{"default_stainless_base",
                      {{40, 1.2, 1.5}},
                      {{bandRange("thickness_rules_volume_band_upto", {{"{v}", "40"}}), QStringLiteral("1.2 mm")},
                       {bandRange("thickness_rules_volume_band_above", {{"{v}", "40"}}), QStringLiteral("1.5 mm")}}},
        BandLinesCase{"sorted",
                      {{80, 1.5, 2.5}, {40, 1.2, 1.5}},
                      {{bandRange("thickness_rules_volume_band_upto", {{"{v}", "40"}}), QStringLiteral("1.2 mm")},
                       {bandRange("thickness_rules_volume_band_between", {{"{v1}", "40"}, {"{v2}", "80"}}), QStringLiteral("1.5 mm")},
                       {bandRange("thickness_rules_volume_band_above", {{"{v}", "80"}}), QStringLiteral("2.5 mm")}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ThicknessRecipeTexts, ParsesStrictlyAndNeverThrows)
{
    struct Typed {
        QString text;
        QString lang;
        std::optional<double> value;
    };
    for (const Typed &typed : {Typed{QStringLiteral("1,5"), QStringLiteral("tr"), 1.5}, Typed{QStringLiteral("1.500"), QStringLiteral("de"), 1500},
                               Typed{QStringLiteral("1,500.5"), QStringLiteral("en"), 1500.5}, Typed{QStringLiteral("1,50"), QStringLiteral("en"), std::nullopt},
                               Typed{QStringLiteral("NaN"), QStringLiteral("en"), std::nullopt}, Typed{QStringLiteral("inf"), QStringLiteral("en"), std::nullopt},
                               Typed{QStringLiteral("1e3"), QStringLiteral("en"), std::nullopt}, Typed{QStringLiteral("mm"), QStringLiteral("en"), std::nullopt},
                               Typed{QString(10000, QLatin1Char('1')), QStringLiteral("en"), std::nullopt}}) {
        EXPECT_NO_THROW(EXPECT_EQ(ThicknessRecipeTexts::parse(typed.text, typed.lang), typed.value) << typed.text.left(10).toStdString());
    }
}

TEST(ThicknessRecipeTexts, MillimetresAreEqualWithinTheirSlot)
{
    EXPECT_TRUE(ThicknessRecipeTexts::mmEquals(1.2, 1.2004));
    EXPECT_TRUE(ThicknessRecipeTexts::mmEquals(1.74, 1.7));
    EXPECT_FALSE(ThicknessRecipeTexts::mmEquals(1.5, 2.0));
    EXPECT_EQ(ThicknessRecipeTexts::mmLabel(1.5, QStringLiteral("tr")), QStringLiteral("1,5 mm"));
    EXPECT_EQ(ThicknessRecipeTexts::priceSuffix(PriceCurrency::Usd),
              QStringLiteral(" USD") + translate(QStringLiteral("thickness_rules_price_per_kg")));
    EXPECT_EQ(ThicknessRecipeTexts::positiveValidator(std::nullopt, QStringLiteral("en")), QStringLiteral("please_enter_value"));
}

} // namespace
} // namespace quorvalin
