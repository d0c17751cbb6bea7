#include "features/settings/widgets/price_parameter_row_labels.h"

#include "core/utils/translation_language.h"
#include "features/calculator/models/bom_unit_price_parameters.h"

#include <gtest/gtest.h>

#include <map>

namespace quorvalin {
namespace {

class PriceParameterRowLabelsTest : public ::testing::Test {
protected:
    void SetUp() override { TranslationLanguage::set(QStringLiteral("en")); }
    void TearDown() override { TranslationLanguage::set(QStringLiteral("en")); }
};

// Every stored key has its unit, and each unit's text key is in the table.
TEST_F(PriceParameterRowLabelsTest, EveryKeyHasItsUnit)
{
    const std::map<QString, QString> expected{
        {QStringLiteral("steel_stainless"), QStringLiteral("kg")},
        {QStringLiteral("steel_galvanized"), QStringLiteral("kg")},
        {QStringLiteral("ladder_base"), QStringLiteral("m")},
        {QStringLiteral("epdm"), QStringLiteral("m")},
        {QStringLiteral("level_hose"), QStringLiteral("m")},
        {QStringLiteral("seal_18mm"), QStringLiteral("Pcs")},
        {QStringLiteral("seal_30x30"), QStringLiteral("Pcs")},
        {QStringLiteral("kaide"), QStringLiteral("Pcs")},
        {QStringLiteral("plastic_cover"), QStringLiteral("Pcs")},
        {QStringLiteral("glue_502"), QStringLiteral("Pcs")},
        {QStringLiteral("silicone"), QStringLiteral("Pcs")},
        {QStringLiteral("spray_paint"), QStringLiteral("Pcs")},
        {QStringLiteral("bolt_stainless"), QStringLiteral("Set")},
        {QStringLiteral("bolt_galvanized"), QStringLiteral("Set")},
        {QStringLiteral("fittings_stainless"), QStringLiteral("Set")},
        {QStringLiteral("fittings_galvanized"), QStringLiteral("Set")},
        {QStringLiteral("welding_wire"), QStringLiteral("For Entire Tank")},
        {QStringLiteral("electricity"), QStringLiteral("For Entire Tank")},
        {QStringLiteral("transport_base"), QStringLiteral("For Entire Tank")},
        {QStringLiteral("labor"), QStringLiteral("Per Module")},
        {QStringLiteral("montage"), QStringLiteral("Per Module")},
        {QStringLiteral("montage_bonus"), QStringLiteral("Per Module")},
        {QStringLiteral("transport"), QStringLiteral("Per Piece")},
    };
    ASSERT_EQ(expected.size(), size_t(bomUnitPriceParameterKeys().size()));
    for (const QString &key : bomUnitPriceParameterKeys()) {
        ASSERT_TRUE(expected.count(key)) << key.toStdString();
        EXPECT_EQ(PriceParameterRowLabels::unitLabel(key), expected.at(key)) << key.toStdString();
    }
}

TEST_F(PriceParameterRowLabelsTest, UnitKeysAreMadePlain)
{
    EXPECT_EQ(PriceParameterRowLabels::unitTextKey(QStringLiteral("bolt_stainless")), QStringLiteral("unit_takim"));
    EXPECT_EQ(PriceParameterRowLabels::unitTextKey(QStringLiteral("labor")), QStringLiteral("unit_modul_adedi_icin"));
    EXPECT_EQ(PriceParameterRowLabels::unitTextKey(QStringLiteral("transport")), QStringLiteral("unit_parca_adedi_icin"));
    EXPECT_EQ(PriceParameterRowLabels::unitLabel(QStringLiteral("no_such_key")), std::nullopt);
    EXPECT_EQ(PriceParameterRowLabels::unitTextKey(QStringLiteral("no_such_key")), QString());
}

TEST_F(PriceParameterRowLabelsTest, TheUnitFollowsTheLanguage)
{
    TranslationLanguage::set(QStringLiteral("tr"));
    EXPECT_EQ(PriceParameterRowLabels::unitLabel(QStringLiteral("welding_wire")), QStringLiteral("Depo Geneli İçin"));
    EXPECT_EQ(PriceParameterRowLabels::displayName(QStringLiteral("welding_wire"), QStringLiteral("x")), QStringLiteral("Kaynak Teli"));
}

TEST_F(PriceParameterRowLabelsTest, TheNameIsTranslatedOrTheStoredOne)
{
    EXPECT_EQ(PriceParameterRowLabels::displayName(QStringLiteral("welding_wire"), QStringLiteral("Kaynak")), QStringLiteral("Welding Wire"));
    EXPECT_EQ(PriceParameterRowLabels::displayName(QStringLiteral("no_such_key"), QStringLiteral("Own name")), QStringLiteral("Own name"));
}

} // namespace
} // namespace quorvalin
