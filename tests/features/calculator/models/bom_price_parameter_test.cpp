/*
 * Checks how a material or labour price is read from JSON, looked up by sheet thickness, converted
 * to TL and written back, both for a single parameter and for the full set of them. A single
 * parameter is strict about its required fields and throws, whereas the set skips bad entries and
 * falls back to defaults. The ordered JSON type keeps members in the order they were written,
 * which the exact text comparisons and the checks for repeated thicknesses depend on.
 */
#include "features/calculator/models/bom_unit_price_parameters.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace quorvalin;
using json = nlohmann::ordered_json;

namespace {

// A stainless sheet parameter with a base price of 3.3 USD, which matters wherever a lookup does
// not go through the thickness maps. The currencies may be left out when a test looks at bare
// prices only.
BomPriceParameter steel(ThicknessKeyedMap<double> prices, ThicknessKeyedMap<PriceCurrency> currencies = {})
{
    return BomPriceParameter(QStringLiteral("steel_stainless"), QStringLiteral("Paslanmaz Sac"), 3.3, PriceCurrency::Usd,
                             std::move(prices), std::move(currencies));
}

} // namespace

// Without maps, each of the seven standard slots takes over the base price and base currency, here
// 3.5 in USD, so a lookup by thickness works for data stored without them.
TEST(BomPriceParameterTest, aSteelParameterWithoutThicknessMapsGetsEveryStandardSlot)
{
    const BomPriceParameter read = BomPriceParameter::fromJson(
        json::parse(R"({"key": "steel_stainless", "name": "Paslanmaz Sac", "value": 3.5, "currency": "usd"})"));
    EXPECT_EQ(read.value(), 3.5);
    EXPECT_EQ(read.valuesByThicknessMm().keys(), (std::vector<double>{0.8, 1.0, 1.2, 1.5, 2.0, 2.5, 3.0}));
    for (const auto &[mm, price] : read.valuesByThicknessMm().entries()) {
        EXPECT_EQ(price, 3.5) << mm;
        EXPECT_EQ(*read.currenciesByThicknessMm().find(mm), PriceCurrency::Usd) << mm;
    }
}

// Bad entries inside the thickness maps are dropped one by one and do not make the whole parameter
// fail: the key abc is no number, and the 2.0 entry has a text for its price.
TEST(BomPriceParameterTest, readsThicknessKeysLeniently)
{
    const BomPriceParameter read = BomPriceParameter::fromJson(json::parse(R"({
        "key": "steel_galvanized", "name": "Galvaniz Sac", "value": 1.2, "currency": "eur",
        "valuesByThicknessMm": {"1": 10, "1.0": 11, "0.9995": 12, "1.77": 17, "abc": 99, "2.0": "x"},
        "currenciesByThicknessMm": {"1.77": "usd", "2.5": "EUR", "3.0": null, "x": "tl"}
    })"));
    // 1, 1.0 and 0.9995 all land in the 1.0 slot, the later entry winning; 1.77 becomes 1.8.
    EXPECT_EQ(read.valuesByThicknessMm(), (ThicknessKeyedMap<double>{{1.0, 12}, {1.8, 17}}));
    // Checked as a plain list too, which pins the order of the slots and shows that the three
    // spellings left a single 1.0 entry.
    EXPECT_EQ(read.valuesByThicknessMm().keys(), (std::vector<double>{1.0, 1.8}));
    // Unknown currency names are dropped; migration gives every priced thickness the base currency.
    EXPECT_EQ(read.currenciesByThicknessMm(),
              (ThicknessKeyedMap<PriceCurrency>{{1.8, PriceCurrency::Usd}, {1.0, PriceCurrency::Eur}}));
}

TEST(BomPriceParameterTest, requiredFieldsMustBePresentAndTyped)
{
    // Covers a missing key, name and currency, a value given as text, a currency in capitals, a
    // numeric key and an array in place of the object. Unlike thickness entries, none of these is
    // converted or skipped.
    const char *broken[] = {
        R"({"name": "x", "value": 1, "currency": "tl"})",
        R"({"key": "labor", "value": 1, "currency": "tl"})",
        R"({"key": "labor", "name": "x", "value": "1", "currency": "tl"})",
        R"({"key": "labor", "name": "x", "value": 1, "currency": "TL"})",
        R"({"key": "labor", "name": "x", "value": 1})",
        R"({"key": 3, "name": "x", "value": 1, "currency": "tl"})",
        R"([])",
    };
    // Each input is well-formed JSON, so the exception must come from fromJson and not from the
    // parser.
    for (const char *input : broken)
        EXPECT_THROW(BomPriceParameter::fromJson(json::parse(input)), InvalidBomPriceParameterException) << input;
}

TEST(BomPriceParameterTest, pricesComeFromTheNearestSlotFirstListedOnTies)
{
    struct Case {
        const char *name;
        ThicknessKeyedMap<double> prices;
        double askedMm;
        double expected;
    };
    // At 1.5 both slots are 0.5 away, and swapping their order swaps the answer from 10 to 20, so
    // the map must keep its insertion order. Requests outside the range take the nearest end: 0
    // gives the 0.8 slot and 9 the 2.0 slot.
    const Case cases[] = {
        {"equal distance: first listed wins", {{1.0, 10}, {2.0, 20}}, 1.5, 10},
        {"equal distance, other order", {{2.0, 20}, {1.0, 10}}, 1.5, 20},
        {"rounded to one decimal before looking", {{1.4, 14}, {1.5, 15}}, 1.46, 15},
        {"nearest below every slot", {{0.8, 8}, {2.0, 20}}, 0, 8},
        {"within the slot tolerance", {{2.0, 20}, {1.2, 12}}, 1.2004, 12},
        {"above every slot", {{0.8, 8}, {2.0, 20}}, 9, 20},
    };
    for (const Case &c : cases)
        EXPECT_EQ(steel(c.prices).priceForThicknessMm(c.askedMm), c.expected) << c.name;

    // A parameter without thickness prices ignores the thickness asked for and answers with its
    // base value.
    const BomPriceParameter labor = defaultBomPriceParameter(QStringLiteral("labor"));
    EXPECT_EQ(labor.priceForThicknessMm(2.0), 500.0);
    EXPECT_TRUE(labor.valuesByThicknessMm().isEmpty());
}

TEST(BomPriceParameterTest, convertsThicknessPricesWithTheirOwnCurrency)
{
    const BomPriceParameter parameter =
        steel({{1.0, 2}, {2.0, 3}}, {{1.0, PriceCurrency::Eur}, {2.0, PriceCurrency::Tl}});
    // The rates are passed as USD 40, then EUR 50. A thickness of 1.1 falls to the 1.0 slot,
    // priced at 2 EUR, giving 2 * 50 = 100; 1.9 falls to the 2.0 slot, whose 3 is already in TL
    // and stays 3.
    EXPECT_EQ(parameter.toTlForThickness(1.1, 40, 50), 100.0);
    EXPECT_EQ(parameter.toTlForThickness(1.9, 40, 50), 3.0);
    // Without a thickness the base price and base currency count, not the maps. The expected value
    // is written as a product so that it carries the same floating-point rounding as the result.
    EXPECT_EQ(parameter.toTl(40, 50), 3.3 * 40);
    EXPECT_EQ(defaultBomPriceParameter(QStringLiteral("epdm")).toTl(40, 50), 0.5 * 50);
}

TEST(BomPriceParameterTest, writesKeysWithOneDecimalAndRoundTrips)
{
    // The slots are deliberately out of order, and 2.2 is not a standard one. The text must keep
    // the order 3.0, 0.8, 2.2 and write each key with one decimal.
    const BomPriceParameter parameter = defaultBomPriceParameter(QStringLiteral("steel_galvanized"))
                                            .copyWith(std::nullopt, std::nullopt,
                                                      ThicknessKeyedMap<double>{{3.0, 1.5}, {0.8, 1.1}, {2.2, 1.3}},
                                                      ThicknessKeyedMap<PriceCurrency>{{3.0, PriceCurrency::Eur},
                                                                                       {0.8, PriceCurrency::Usd},
                                                                                       {2.2, PriceCurrency::Tl}});
    const std::string text = parameter.toJson().dump();
    EXPECT_EQ(text, R"({"key":"steel_galvanized","name":"Galvaniz Sac","value":1.2,"currency":"usd",)"
                    R"("valuesByThicknessMm":{"3.0":1.5,"0.8":1.1,"2.2":1.3},)"
                    R"("currenciesByThicknessMm":{"3.0":"eur","0.8":"usd","2.2":"tl"}})");
    const BomPriceParameter reread = BomPriceParameter::fromJson(json::parse(text));
    EXPECT_EQ(reread, parameter);
    // Comparing the text as well as the object makes sure that the order of the slots survives
    // reading and writing.
    EXPECT_EQ(reread.toJson().dump(), text);

    const BomPriceParameter bolt = defaultBomPriceParameter(QStringLiteral("bolt_stainless"));
    // A parameter without thickness prices writes neither map, not even an empty one.
    EXPECT_EQ(bolt.toJson().dump(),
              R"({"key":"bolt_stainless","name":"Paslanmaz Cıvata & Somun","value":20.0,"currency":"tl"})");
}

TEST(BomUnitPriceParametersTest, holdsTheTwentyThreeKeysInStorageOrder)
{
    const std::vector<BomPriceParameter> list = BomUnitPriceParameters().toList();
    // The size is asserted because the lines below index the list up to 22.
    ASSERT_EQ(list.size(), 23u);
    const char *expected[] = {"steel_stainless", "steel_galvanized", "bolt_stainless", "bolt_galvanized", "epdm",
                              "seal_18mm", "seal_30x30", "kaide", "plastic_cover", "ladder_base", "glue_502",
                              "silicone", "fittings_stainless", "fittings_galvanized", "level_hose", "spray_paint",
                              "welding_wire", "electricity", "labor", "transport", "transport_base", "montage",
                              "montage_bonus"};
    for (size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(list[i].key(), QString::fromLatin1(expected[i]));
    // Spot checks by position: 1 is the galvanized sheet, 4 is epdm and 22 is the montage bonus.
    // They tie the defaults to the order checked above.
    EXPECT_EQ(list[1].value(), 1.2);
    EXPECT_EQ(list[4].currency(), PriceCurrency::Eur);
    EXPECT_EQ(list[22].name(), QStringLiteral("Montaj Primi"));
    EXPECT_THROW(defaultBomPriceParameter(QStringLiteral("unknown")), std::invalid_argument);
}

// The result always has the fixed 23 keys, whatever the list holds. The second labor entry
// replaces the first, the unknown key paint is ignored, and montage, which is absent, gets its
// default.
TEST(BomUnitPriceParametersTest, fromListMatchesByKeyLaterEntriesWinAndMissingKeysDefault)
{
    const BomPriceParameter labor1(QStringLiteral("labor"), QStringLiteral("Üretim İşçiliği"), 600, PriceCurrency::Tl);
    const BomPriceParameter labor2(QStringLiteral("labor"), QStringLiteral("Üretim İşçiliği"), 700, PriceCurrency::Eur);
    const BomPriceParameter stranger(QStringLiteral("paint"), QStringLiteral("Boya"), 1, PriceCurrency::Tl);
    const BomUnitPriceParameters set = BomUnitPriceParameters::fromList({labor1, stranger, labor2});
    EXPECT_EQ(set.byKey(QStringLiteral("labor")), labor2);
    EXPECT_EQ(set.byKey(QStringLiteral("montage")), defaultBomPriceParameter(QStringLiteral("montage")));
    EXPECT_EQ(set.toList().size(), 23u);
}

TEST(BomUnitPriceParametersTest, storedListRoundTripsAndSkipsBrokenEntries)
{
    const BomUnitPriceParameters custom = BomUnitPriceParameters().withParameter(
        BomPriceParameter(QStringLiteral("transport"), QStringLiteral("Nakliye"), 350.5, PriceCurrency::Eur));
    const std::string text = custom.toJson().dump();
    const BomUnitPriceParameters reread = BomUnitPriceParameters::fromJsonList(json::parse(text));
    EXPECT_EQ(reread, custom);
    EXPECT_EQ(reread.toJson().dump(), text);

    // The epdm entry lacks its required fields and 7 is not an object. Reading either as a single
    // parameter would throw; in a list they are skipped, the valid labor entry counts, and epdm
    // keeps its default.
    const BomUnitPriceParameters onlyLabor = BomUnitPriceParameters::fromJsonList(json::parse(
        R"([{"key": "labor", "name": "Üretim İşçiliği", "value": 650, "currency": "tl"}, {"key": "epdm"}, 7])"));
    EXPECT_EQ(onlyLabor.byKey(QStringLiteral("labor")).value(), 650.0);
    EXPECT_EQ(onlyLabor.byKey(QStringLiteral("epdm")), defaultBomPriceParameter(QStringLiteral("epdm")));
    // A list with nothing usable, or an object where a list is expected, gives the full default
    // set and no exception.
    EXPECT_EQ(BomUnitPriceParameters::fromJsonList(json::parse(R"([{"key": "epdm"}])")), BomUnitPriceParameters());
    EXPECT_EQ(BomUnitPriceParameters::fromJsonList(json::parse(R"({"a": 1})")), BomUnitPriceParameters());
}

TEST(PriceCurrencyTest, namesAndDisplayCodes)
{
    // Display codes are read leniently: blanks around them and letter case do not matter, and TRY
    // or a null string comes out as TL.
    EXPECT_EQ(priceCurrencyFromDisplayCode(QStringLiteral("  usd ")), PriceCurrency::Usd);
    EXPECT_EQ(priceCurrencyFromDisplayCode(QStringLiteral("Eur")), PriceCurrency::Eur);
    EXPECT_EQ(priceCurrencyFromDisplayCode(QStringLiteral("TRY")), PriceCurrency::Tl);
    EXPECT_EQ(priceCurrencyFromDisplayCode(QString()), PriceCurrency::Tl);
    EXPECT_EQ(priceCurrencyTextForm(PriceCurrency::Eur), QStringLiteral("PriceCurrency.eur"));
    EXPECT_EQ(priceCurrencyDisplayCode(PriceCurrency::Tl), QStringLiteral("TL"));
    // Stored names, by contrast, must match exactly. The capitals of the display code are not
    // accepted, and the empty result lets the caller tell an unknown name from TL.
    EXPECT_EQ(priceCurrencyFromName(QStringLiteral("USD")), std::nullopt);
}

// The enumerators are upper camel case for QML; stored and shown texts stay as they were.
TEST(PriceCurrencyTest, everyCurrencyKeepsItsTexts)
{
    struct Case {
        PriceCurrency currency;
        const char *name;
        const char *textForm;
        const char *displayCode;
    };
    const Case cases[]{
        {PriceCurrency::Usd, "usd", "PriceCurrency.usd", "USD"},
        {PriceCurrency::Eur, "eur", "PriceCurrency.eur", "EUR"},
        {PriceCurrency::Tl, "tl", "PriceCurrency.tl", "TL"},
    };
    // Each text is checked in both directions where a reader exists, so name and display code must
    // lead back to the currency they came from.
    for (const Case &c : cases) {
        EXPECT_EQ(priceCurrencyName(c.currency), QString::fromLatin1(c.name));
        EXPECT_EQ(priceCurrencyTextForm(c.currency), QString::fromLatin1(c.textForm));
        EXPECT_EQ(priceCurrencyDisplayCode(c.currency), QString::fromLatin1(c.displayCode));
        EXPECT_EQ(priceCurrencyFromName(QString::fromLatin1(c.name)), c.currency) << c.name;
        EXPECT_EQ(priceCurrencyFromDisplayCode(QString::fromLatin1(c.displayCode)), c.currency) << c.displayCode;
    }
}

TEST(SheetThicknessNormalizationTest, snapsToStandardSlotsElseRoundsToOneDecimal)
{
    // The strict form accepts only a value very close to a standard slot: 1.0004 becomes 1.0,
    // while 1.002 is already too far off and gives no value.
    EXPECT_EQ(normalizeSheetThicknessPriceMm(1.0004), 1.0);
    EXPECT_EQ(normalizeSheetThicknessPriceMm(1.002), std::nullopt);
    // The dynamic form rounds what is not near a slot to one decimal, so 1.24 becomes 1.2.
    EXPECT_EQ(normalizeDynamicSheetThicknessPriceMm(1.24), 1.2);
    EXPECT_EQ(normalizeDynamicSheetThicknessPriceMm(2.25), 2.3); // exact binary tie: away from zero
    EXPECT_EQ(normalizeDynamicSheetThicknessPriceMm(0.7996), 0.8);
    EXPECT_TRUE(isSteelSheetPriceParameterKey(QStringLiteral("steel_galvanized")));
    // The key has to match as a whole; the bare word steel is not a sheet parameter.
    EXPECT_FALSE(isSteelSheetPriceParameterKey(QStringLiteral("steel")));
}
