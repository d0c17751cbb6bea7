/*
 * Checks the count labels shown beside the parameters entries. A count above zero gives a
 * translated text with the number filled in, and zero gives no label. The thickness label takes
 * its number from the slots of one particular price parameter.
 */
#include "features/settings/utils/parameters_mosaro_nav_values.h"

#include "core/utils/label_translation.h"
#include "core/utils/translation_language.h"
#include "features/calculator/models/bom_unit_price_parameters.h"

#include <gtest/gtest.h>

namespace quorvalin {
namespace {

// Builds the expected label from the same translation entry, so rewording that entry does not
// break these tests.
QString navItemCount(int count)
{
    return LabelTranslation::translate(QStringLiteral("settings_nav_item_count")).replace(QStringLiteral("{count}"), QString::number(count));
}

TEST(ParametersMosaroNavValuesTest, CountsShowOnlyAboveZero)
{
    // The language has to be set before the next check, which compares with a literal English
    // text.
    TranslationLanguage::set(QStringLiteral("en"));
    EXPECT_EQ(ParametersMosaroNavValues::countLabel(3), QStringLiteral("3 items"));
    EXPECT_EQ(ParametersMosaroNavValues::countLabel(0), std::nullopt);
    EXPECT_EQ(ParametersMosaroNavValues::tierCountLabel({}), std::nullopt);
    EXPECT_EQ(ParametersMosaroNavValues::tierCountLabel({VolumePricingTier(QStringLiteral("a"), 0, 20, 5),
                                                         VolumePricingTier(QStringLiteral("b"), 10, 15, 5)}),
              navItemCount(2));
    EXPECT_EQ(ParametersMosaroNavValues::productionStagesCountLabel({QStringLiteral("Cut")}), navItemCount(1));
    EXPECT_EQ(ParametersMosaroNavValues::paymentTypesCountLabel({}), std::nullopt);
    EXPECT_EQ(ParametersMosaroNavValues::templateCountLabel(4), navItemCount(4));
}

// The stainless sheet's slotCount count, whatever the galvanized sheet holds.
TEST(ParametersMosaroNavValuesTest, ThicknessCountsTheStainlessSlots)
{
    const BomUnitPriceParameters defaults;
    const BomPriceParameter stainless = defaults.byKey(QStringLiteral("steel_stainless"));
    const int slotCount = int(stainless.valuesByThicknessMm().size());
    // With no slots there would be no label to compare, so the test stops here if the defaults are
    // empty.
    ASSERT_GT(slotCount, 0);
    EXPECT_EQ(ParametersMosaroNavValues::thicknessInventoryCountLabel(defaults), navItemCount(slotCount));

    ThicknessKeyedMap<double> more = stainless.valuesByThicknessMm();
    // The expected count of slotCount + 1 holds only while the defaults have no slot at 4.0 mm,
    // since setting an existing thickness would replace its value.
    more.set(4.0, 10);
    const BomUnitPriceParameters widened = defaults.withParameter(stainless.copyWith(std::nullopt, std::nullopt, more));
    // The widened map goes to the galvanized sheet this time. The count must stay at slotCount,
    // which shows that this sheet is not counted.
    const BomUnitPriceParameters galvanizedWidened =
        defaults.withParameter(defaults.byKey(QStringLiteral("steel_galvanized")).copyWith(std::nullopt, std::nullopt, more));
    EXPECT_EQ(ParametersMosaroNavValues::thicknessInventoryCountLabel(widened), navItemCount(slotCount + 1));
    EXPECT_EQ(ParametersMosaroNavValues::thicknessInventoryCountLabel(galvanizedWidened), navItemCount(slotCount));
}

} // namespace
} // namespace quorvalin
