#include "features/settings/utils/sheet_thickness_price_slots.h"

#include "features/settings/models/thickness_rules.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

// Stainless rules that use exactly three thicknesses, collected in the order official, extra
// (the normal roof), normal.
ThicknessRules rulesUsing(double official, double normal, double extra)
{
    const MaterialThicknessProfile base = ThicknessRules::defaultChromeProfile();
    NormalLayerTable normalTable;
    OfficialLayerTable officialTable;
    for (int k = 1; k <= 4; ++k) {
        normalTable.set(k, std::vector<VolumeAwareThickness>(static_cast<size_t>(k), VolumeAwareThickness::fixed(normal)));
        officialTable.set(k, std::vector<double>(static_cast<size_t>(k), official));
    }
    const MaterialThicknessProfile profile = base.withRoofOfficialMm(official)
                                                 .withRoofNormalMm(VolumeAwareThickness::fixed(extra))
                                                 .withNormalLayerMmByK(normalTable)
                                                 .withOfficialLayerMmByK(officialTable)
                                                 .withBaseForLowK(VolumeAwareThickness::fixed(normal))
                                                 .withBaseForK3Mm(VolumeAwareThickness::fixed(normal))
                                                 .withBaseForK4Mm(VolumeAwareThickness::fixed(normal))
                                                 .withTensionThicknessMm(VolumeAwareThickness::fixed(normal))
                                                 .withPostThicknessMm(VolumeAwareThickness::fixed(official));
    return ThicknessRules::defaults().copyWith(profile);
}

BomUnitPriceParameters withStainless(ThicknessKeyedMap<double> prices, ThicknessKeyedMap<PriceCurrency> currencies)
{
    const BomPriceParameter stainless(QStringLiteral("steel_stainless"), QStringLiteral("Paslanmaz Sac"), 3.3,
                                      PriceCurrency::Usd, std::move(prices), std::move(currencies));
    return BomUnitPriceParameters::fromList({stainless});
}

} // namespace

TEST(SheetThicknessPriceSlotsTest, newSlotsAreSeededFromTheNearestExistingSlot)
{
    const BomUnitPriceParameters parameters = withStainless({{1.2, 100}, {1.5, 120}},
                                                            {{1.2, PriceCurrency::Usd}, {1.5, PriceCurrency::Eur}});
    // Rules using 1.5, 0.8, 1.3 and 1.2 mm.
    const MaterialThicknessProfile profile =
        rulesUsing(1.5, 1.3, 0.8).chrome().withBaseForK3Mm(VolumeAwareThickness::fixed(1.2));
    const BomUnitPriceParameters result =
        SheetThicknessPriceSlots::ensureSlotsForRules(parameters, ThicknessRules::defaults().copyWith(profile));
    const BomPriceParameter &stainless = result.byKey(QStringLiteral("steel_stainless"));

    const ThicknessKeyedMap<double> expectedPrices{{1.2, 100}, {1.5, 120}, {0.8, 100}, {1.3, 100}};
    const ThicknessKeyedMap<PriceCurrency> expectedCurrencies{
        {1.2, PriceCurrency::Usd}, {1.5, PriceCurrency::Eur}, {0.8, PriceCurrency::Usd}, {1.3, PriceCurrency::Usd}};
    EXPECT_EQ(stainless.valuesByThicknessMm(), expectedPrices);
    EXPECT_EQ(stainless.valuesByThicknessMm().keys(), (std::vector<double>{1.2, 1.5, 0.8, 1.3}));
    EXPECT_EQ(stainless.currenciesByThicknessMm(), expectedCurrencies);
    EXPECT_EQ(stainless.value(), 3.3);
    EXPECT_EQ(stainless.currency(), PriceCurrency::Usd);
    EXPECT_EQ(result.byKey(QStringLiteral("steel_galvanized")), parameters.byKey(QStringLiteral("steel_galvanized")));
}

TEST(SheetThicknessPriceSlotsTest, offGridThicknessesRoundToOneDecimalSlots)
{
    const BomUnitPriceParameters parameters = withStainless({{1.2, 100}}, {{1.2, PriceCurrency::Usd}});
    // 1.24 mm maps to the existing 1.2 slot; 2.24 mm gets a new 2.2 slot.
    const BomUnitPriceParameters result =
        SheetThicknessPriceSlots::ensureSlotsForRules(parameters, rulesUsing(1.24, 1.24, 2.24));
    const BomPriceParameter &stainless = result.byKey(QStringLiteral("steel_stainless"));
    EXPECT_EQ(stainless.valuesByThicknessMm(), (ThicknessKeyedMap<double>{{1.2, 100}, {2.2, 100}}));
    EXPECT_EQ(stainless.valuesByThicknessMm().keys(), (std::vector<double>{1.2, 2.2}));
}

TEST(SheetThicknessPriceSlotsTest, aSlotAddedEarlierInThePassSeedsALaterOne)
{
    // 1.2 is added first, from 0.5 (nearer than 2.0); 1.5 is then nearest to the new 1.2 slot,
    // not to 2.0, and takes its price.
    const BomUnitPriceParameters parameters =
        withStainless({{0.5, 5}, {2.0, 20}}, {{0.5, PriceCurrency::Tl}, {2.0, PriceCurrency::Eur}});
    const BomUnitPriceParameters result = SheetThicknessPriceSlots::ensureSlotsForRules(parameters, rulesUsing(1.2, 1.5, 1.5));
    const BomPriceParameter &stainless = result.byKey(QStringLiteral("steel_stainless"));
    EXPECT_EQ(stainless.valuesByThicknessMm().keys(), (std::vector<double>{0.5, 2.0, 1.2, 1.5}));
    EXPECT_EQ(*stainless.valuesByThicknessMm().find(1.5), 5.0);
    EXPECT_EQ(*stainless.currenciesByThicknessMm().find(1.5), PriceCurrency::Tl);
}

TEST(SheetThicknessPriceSlotsTest, aPriceWithinToleranceOnlyGainsTheMissingCurrencySlot)
{
    const BomUnitPriceParameters parameters = withStainless({{1.2004, 100}}, {{1.2004, PriceCurrency::Eur}});
    const BomUnitPriceParameters result = SheetThicknessPriceSlots::ensureSlotsForRules(parameters, rulesUsing(1.2, 1.2, 1.2));
    const BomPriceParameter &stainless = result.byKey(QStringLiteral("steel_stainless"));
    EXPECT_EQ(stainless.valuesByThicknessMm(), (ThicknessKeyedMap<double>{{1.2004, 100}}));
    EXPECT_EQ(stainless.currenciesByThicknessMm(),
              (ThicknessKeyedMap<PriceCurrency>{{1.2004, PriceCurrency::Eur}, {1.2, PriceCurrency::Eur}}));
}

TEST(SheetThicknessPriceSlotsTest, defaultsNeedNothingAndUnusedSlotsStay)
{
    const BomUnitPriceParameters defaults;
    EXPECT_EQ(SheetThicknessPriceSlots::ensureSlotsForRules(defaults, ThicknessRules::defaults()), defaults);

    // Rules that no longer use 3.0 mm keep its slot.
    const BomUnitPriceParameters result = SheetThicknessPriceSlots::ensureSlotsForRules(defaults, rulesUsing(1.5, 1.2, 0.8));
    EXPECT_TRUE(result.byKey(QStringLiteral("steel_stainless")).valuesByThicknessMm().contains(3.0));
    EXPECT_EQ(result, defaults);
}

TEST(SheetThicknessPriceSlotsTest, emptyPriceMapGetsEverySlotAtTheBasePrice)
{
    // A parameter built without prices (before migration) is filled from its base value and currency.
    const BomPriceParameter bare(QStringLiteral("steel_galvanized"), QStringLiteral("Galvaniz Sac"), 1.4, PriceCurrency::Eur);
    EXPECT_TRUE(bare.valuesByThicknessMm().isEmpty());
    const BomUnitPriceParameters parameters = BomUnitPriceParameters::fromList({bare});
    const BomUnitPriceParameters result = SheetThicknessPriceSlots::ensureSlotsForRules(parameters, ThicknessRules::defaults());
    const BomPriceParameter &galvanized = result.byKey(QStringLiteral("steel_galvanized"));
    for (const auto &[mm, price] : galvanized.valuesByThicknessMm().entries()) {
        EXPECT_EQ(price, 1.4) << mm;
        EXPECT_EQ(*galvanized.currenciesByThicknessMm().find(mm), PriceCurrency::Eur) << mm;
    }
}
