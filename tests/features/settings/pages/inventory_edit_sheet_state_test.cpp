/*
 * Tests the state behind a sheet that adds a thickness with a price or edits the price of an
 * existing one. Adding needs a positive thickness, while editing needs a changed price or
 * currency. The cases set the field texts directly, then read whether the sheet can be confirmed
 * or which error key a text gives.
 */
#include "features/settings/pages/parameters_thickness_rules_page/inventory_edit_sheet_state.h"

#include <gtest/gtest.h>

namespace quorvalin {
namespace {

// A missing existingMm puts the sheet into adding mode. English fixes the point as decimal sign,
// and the US dollar is the currency that later changes are measured against.
InventoryEditSheetState::Inputs inventoryInputs(std::optional<double> existingMm, double price)
{
    InventoryEditSheetState::Inputs inputs;
    inputs.lang = QStringLiteral("en");
    inputs.existingMm = existingMm;
    inputs.initialPrice = price;
    inputs.initialCurrency = PriceCurrency::Usd;
    return inputs;
}

TEST(InventoryEditSheet, AddingNeedsAThicknessThenSavesUnchangedPrices)
{
    InventoryEditSheetState sheet(inventoryInputs(std::nullopt, 4.5));
    EXPECT_FALSE(sheet.isEdit());
    EXPECT_EQ(sheet.mm()->text(), QString());
    EXPECT_EQ(sheet.price()->text(), QStringLiteral("4.5"));
    EXPECT_FALSE(sheet.canConfirm());
    sheet.mm()->setText(QStringLiteral("0"));
    EXPECT_FALSE(sheet.canConfirm());
    sheet.mm()->setText(QStringLiteral("1.7"));
    EXPECT_TRUE(sheet.canConfirm());
}

TEST(InventoryEditSheet, EditingSavesOnlyAfterAPriceOrCurrencyChange)
{
    InventoryEditSheetState sheet(inventoryInputs(1.5, 1.5));
    EXPECT_TRUE(sheet.isEdit());
    EXPECT_EQ(sheet.mm()->text(), QStringLiteral("1.5"));
    EXPECT_FALSE(sheet.canConfirm());
    sheet.price()->setText(QStringLiteral("1.50"));
    EXPECT_FALSE(sheet.canConfirm()) << "a trailing zero is no change";
    sheet.price()->setText(QStringLiteral("1.6"));
    EXPECT_TRUE(sheet.canConfirm());
    // The price goes back to its first value, so the currency alone accounts for the change.
    sheet.price()->setText(QStringLiteral("1.5"));
    sheet.setCurrency(PriceCurrency::Eur);
    EXPECT_TRUE(sheet.canConfirm());
    EXPECT_TRUE(sheet.priceSuffix().contains(QStringLiteral("EUR")));
}

TEST(InventoryEditSheet, AStoredPriceWithMoreDecimalsCountsAsChanged)
{
    InventoryEditSheetState sheet(inventoryInputs(1.5, 1.234));
    // The field shows two decimals, so 1.234 becomes 1.23. The comparison is with the stored
    // number, and the sheet counts as changed before anyone types.
    EXPECT_EQ(sheet.price()->text(), QStringLiteral("1.23"));
    EXPECT_TRUE(sheet.hasChanges());
}

struct PriceErrorCase {
    const char *name;
    QString text;
    QString error;
};

void PrintTo(const PriceErrorCase &c, std::ostream *os) { *os << c.name; }

class InventoryPriceErrorTest : public ::testing::TestWithParam<PriceErrorCase> {};

TEST_P(InventoryPriceErrorTest, GivesTheFieldsMessage)
{
    InventoryEditSheetState sheet(inventoryInputs(std::nullopt, 1));
    EXPECT_EQ(sheet.priceError(GetParam().text), GetParam().error);
}

// Zero is a valid price, unlike a zero thickness. A comma is accepted only before a full group of
// three digits, so "1,234.5" passes and "1,23" does not. The text of 10000 digits is far beyond
// the range of a double.
INSTANTIATE_TEST_SUITE_P(
    Prices, InventoryPriceErrorTest,
    ::testing::Values(PriceErrorCase{"zero", QStringLiteral("0"), QString()},
                      PriceErrorCase{"grouped", QStringLiteral("1,234.5"), QString()},
                      PriceErrorCase{"negative", QStringLiteral("-1"), QStringLiteral("invalid_value")},
                      PriceErrorCase{"empty", QString(), QStringLiteral("required_field")},
                      PriceErrorCase{"letters", QStringLiteral("12a"), QStringLiteral("invalid_value")},
                      PriceErrorCase{"misplaced_group", QStringLiteral("1,23"), QStringLiteral("invalid_value")},
                      PriceErrorCase{"nan", QStringLiteral("NaN"), QStringLiteral("invalid_value")},
                      PriceErrorCase{"paste", QString(10000, QLatin1Char('5')), QStringLiteral("invalid_value")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(InventoryEditSheet, ThicknessErrors)
{
    InventoryEditSheetState sheet(inventoryInputs(std::nullopt, 1));
    // Only empty text has its own key; zero, NaN and an oversized number share the other one. NaN
    // compares false with everything, so a test like "mm <= 0" alone would let it pass.
    EXPECT_EQ(sheet.mmError(QString()), QStringLiteral("please_enter_value"));
    EXPECT_EQ(sheet.mmError(QStringLiteral("0")), QStringLiteral("thickness_rules_positive_required"));
    EXPECT_EQ(sheet.mmError(QStringLiteral("NaN")), QStringLiteral("thickness_rules_positive_required"));
    EXPECT_EQ(sheet.mmError(QString(10000, QLatin1Char('1'))), QStringLiteral("thickness_rules_positive_required"));
    EXPECT_EQ(sheet.mmError(QStringLiteral("1.7")), QString());
}

} // namespace
} // namespace quorvalin
