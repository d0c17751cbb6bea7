/*
 * Checks the organization settings as a document and in their exchange with the app's settings
 * store. Most tests build a document with one or two fields, read it with fromFirestore and
 * compare the result, since a broken field falls back to a default instead of failing the read.
 * The store tests create an Installation, finish its coroutines with run, and then move values by
 * fromAppSettings and applyTo or compare them by isEquivalentTo. The revision travels with the
 * document but takes no part in that comparison.
 */
#include "core/models/organization_settings.h"

#include "core/stores/app_settings_test_support.h"
#include "support/coroutines.h"
#include "support/virtual_time_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

class OrganizationSettingsTest : public VirtualTimeTest {};

// Builds a complete tier; a test that needs a broken one removes a key afterwards.
CloudMap tierMap(const char *id, double min, double margin, double maxDiscount)
{
    return CloudMap{{"id", id}, {"minVolumeM3", min}, {"marginPercent", margin}, {"maxDiscountPercent", maxDiscount}};
}

// Reduces the types to their labels in order, so that the expectations can be plain lists.
QStringList paymentLabels(const OrganizationSettings &settings)
{
    QStringList labels;
    for (const PaymentTypeConfig &type : settings.paymentTypes())
        labels.append(type.label());
    return labels;
}

// Derived from defaults() rather than spelled out, so the fallback cases still hold when a default
// label changes.
QStringList defaultPaymentLabels()
{
    QStringList labels;
    for (const PaymentTypeConfig &type : PaymentTypeConfig::defaults())
        labels.append(type.label());
    return labels;
}

} // namespace

TEST_F(OrganizationSettingsTest, anEmptyDocumentGivesTheDefaults)
{
    const OrganizationSettings read = OrganizationSettings::fromFirestore({});
    EXPECT_EQ(read.fullModuleWidth(), 1080);
    EXPECT_EQ(read.fullModuleLength(), 1080);
    EXPECT_EQ(read.halfModuleWidth(), 540);
    EXPECT_EQ(read.halfModuleLength(), 1080);
    EXPECT_EQ(read.kdvRate(), 20);
    EXPECT_EQ(read.usdRate(), 46);
    EXPECT_EQ(read.eurRate(), 53);
    EXPECT_EQ(read.maxDiscountRate(), 20);
    EXPECT_EQ(read.defaultProfitability(), 25);
    EXPECT_EQ(read.paymentTypes(), PaymentTypeConfig::defaults());
    EXPECT_EQ(read.productionStages(), OrganizationSettings::defaultProductionStages());
    // The size is asserted first because the next lines index the first tier. That tier starts at
    // volume 0 and carries the same 25 and 20 as the default profitability and discount limit
    // above.
    ASSERT_EQ(read.volumePricingTiers().size(), 1u);
    EXPECT_EQ(read.volumePricingTiers()[0].minVolumeM3(), 0);
    EXPECT_EQ(read.volumePricingTiers()[0].marginPercent(), 25);
    EXPECT_EQ(read.volumePricingTiers()[0].maxDiscountPercent(), 20);
    EXPECT_EQ(read.thicknessRules(), ThicknessRules::defaults());
    EXPECT_EQ(read.priceParams(), BomUnitPriceParameters());
    EXPECT_EQ(read.settingsRevision(), 0);
}

TEST_F(OrganizationSettingsTest, numbersAreReadKeyByKeyWithTheirClampsAndRoundings)
{
    using Reader = std::function<double(const OrganizationSettings &)>;
    // The readers give the getters one common shape, so a single table can cover several fields. A
    // pointer to a const member function works here because std::function calls it on the settings
    // passed in.
    const Reader usd = &OrganizationSettings::usdRate;
    const Reader eur = &OrganizationSettings::eurRate;
    const Reader kdv = &OrganizationSettings::kdvRate;
    const Reader maxDiscount = &OrganizationSettings::maxDiscountRate;
    const Reader profitability = &OrganizationSettings::defaultProfitability;
    const Reader width = &OrganizationSettings::fullModuleWidth;
    // The revision is an integer, so it is turned into a double for the shared comparison; the
    // small values used here convert exactly.
    const Reader revision = [](const OrganizationSettings &s) { return double(s.settingsRevision()); };
    struct Case {
        const char *key;
        CloudValue stored;
        Reader read;
        double expected;
    };
    const double infinity = std::numeric_limits<double>::infinity();
    // Exchange rates are rounded to two decimals and must then be positive and finite: 38.127
    // gives 38.13, but 0.004 rounds to 0 and falls back to 46. The discount limit is clamped to 0
    // to 100 and the profitability capped at 100, while kdvRate keeps 150 and -8 as they are.
    // Numbers stored as text are not parsed. A revision is cut toward zero, so 7.9 gives 7 and
    // -2.5 gives -2.
    const Case cases[] = {
        {"usdRate", 38.127, usd, 38.13},
        {"usdRate", 38, usd, 38},
        {"usdRate", "38.5", usd, 46},
        {"usdRate", 0, usd, 46},
        {"usdRate", -3.5, usd, 46},
        {"usdRate", 0.004, usd, 46},
        {"usdRate", std::nan(""), usd, 46},
        {"usdRate", infinity, usd, 46},
        {"eurRate", 41.005, eur, 41.01},
        {"eurRate", nullptr, eur, 53},
        {"eurRate", -0.0, eur, 53},
        {"kdvRate", 150, kdv, 150},
        {"kdvRate", -8, kdv, -8},
        {"kdvRate", true, kdv, 20},
        {"maxDiscountRate", 150, maxDiscount, 100},
        {"maxDiscountRate", -5, maxDiscount, 0},
        {"maxDiscountRate", 12.5, maxDiscount, 12.5},
        {"defaultProfitability", 101.0, profitability, 100},
        {"defaultProfitability", CloudArray{}, profitability, 25},
        {"fullModuleWidth", 1200, width, 1200},
        {"fullModuleWidth", "1200", width, 1080},
        {"fullModuleWidth", -infinity, width, 1080},
        {"settingsRevision", 7.9, revision, 7},
        {"settingsRevision", "7", revision, 0},
        {"settingsRevision", qint64(12), revision, 12},
        {"settingsRevision", -2.5, revision, -2},
        {"settingsRevision", std::nan(""), revision, 0},
    };
    for (const Case &c : cases) {
        // Several rows share a key and none has a name, so the trace shows the key together with
        // the stored value.
        SCOPED_TRACE(std::string(c.key) + " = " + c.stored.toJson().dump());
        const OrganizationSettings read = OrganizationSettings::fromFirestore(CloudMap{{QString::fromLatin1(c.key), c.stored}});
        // Allows a few units in the last place, so a rounded value such as 38.13 need not match
        // its literal bit for bit.
        EXPECT_DOUBLE_EQ(c.read(read), c.expected);
    }
}

TEST_F(OrganizationSettingsTest, paymentTypesComeFromTheConfigsWhenAnyIsAMapElseFromTheLabels)
{
    struct Case {
        const char *name;
        CloudMap document;
        QStringList labels;
        std::vector<double> adjustments;
    };
    const CloudMap config = {{"label", "Peşin"}, {"adjustmentPercent", -5}};
    // One map inside paymentTypeConfigs makes that list the source, and texts beside it become
    // labels with adjustment 0. Without a map there, the paymentTypes list is used, and its
    // elements may be texts, integers or maps: 3 becomes "3". A list that is present but empty
    // gives no types at all; the defaults appear only when there is no list to read.
    const Case cases[] = {
        {"configs win", {{"paymentTypeConfigs", CloudArray{config}}, {"paymentTypes", CloudArray{"A", "B"}}}, {"Peşin"}, {-5}},
        {"one map among texts", {{"paymentTypeConfigs", CloudArray{"Çek", config}}}, {"Çek", "Peşin"}, {0, -5}},
        {"empty configs, two labels", {{"paymentTypeConfigs", CloudArray{}}, {"paymentTypes", CloudArray{"A", "B"}}}, {"A", "B"}, {0, 0}},
        {"configs without maps", {{"paymentTypeConfigs", CloudArray{"X"}}, {"paymentTypes", CloudArray{"A"}}}, {"A"}, {0}},
        {"both empty", {{"paymentTypeConfigs", CloudArray{}}, {"paymentTypes", CloudArray{}}}, {}, {}},
        {"labels of other types", {{"paymentTypes", CloudArray{qint64(3), config}}}, {"3", "Peşin"}, {0, -5}},
        {"labels not a list", {{"paymentTypes", "A"}}, defaultPaymentLabels(), {0, 0, 0}},
        {"both missing", {}, defaultPaymentLabels(), {0, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const OrganizationSettings read = OrganizationSettings::fromFirestore(c.document);
        EXPECT_EQ(paymentLabels(read), c.labels);
        std::vector<double> adjustments;
        for (const PaymentTypeConfig &type : read.paymentTypes())
            adjustments.push_back(type.adjustmentPercent());
        // Exact comparison is fine here, as the adjustments are small whole numbers.
        EXPECT_EQ(adjustments, c.adjustments);
    }
}

TEST_F(OrganizationSettingsTest, stagesAreTextFormsOfAListElseTheDefaults)
{
    // Elements are turned into text one by one, so the integer 1 becomes the stage "1".
    EXPECT_EQ(OrganizationSettings::fromFirestore({{"productionStages", CloudArray{qint64(1), "Boya"}}}).productionStages(),
              (QStringList{"1", "Boya"}));
    // An empty list is a valid choice of no stages and does not bring the defaults back.
    EXPECT_EQ(OrganizationSettings::fromFirestore({{"productionStages", CloudArray{}}}).productionStages(), QStringList());
    // A bare text is not taken as a list of one stage.
    EXPECT_EQ(OrganizationSettings::fromFirestore({{"productionStages", "Boya"}}).productionStages(),
              OrganizationSettings::defaultProductionStages());
}

TEST_F(OrganizationSettingsTest, tiersAreOrderedWithUniqueIdsAndABrokenListGivesTheDefaultTier)
{
    struct Case {
        const char *name;
        CloudValue tiers;
        std::vector<double> minimums; // empty with isDefault: the default tier
        bool isDefault;
    };
    // Built complete and then stripped of one key, so the missing margin is the only thing wrong
    // with it.
    CloudMap lacksMargin = tierMap("b", 30, 0, 10);
    lacksMargin.remove("marginPercent");
    // One bad element discards the whole list, unlike the price parameters, where just the bad
    // entry is skipped. The older form gives upper bounds, which become lower ones: the first tier
    // reaches up to 10, so it starts at 0 and the next one starts at 10. An empty list is valid
    // and leaves no tiers.
    const Case cases[] = {
        {"ordered on reading", CloudArray{tierMap("b", 30, 20, 10), tierMap("a", 0, 25, 20)}, {0, 30}, false},
        {"one element lacks a margin", CloudArray{tierMap("a", 0, 25, 20), lacksMargin}, {}, true},
        {"an element is not a map", CloudArray{tierMap("a", 0, 25, 20), "b"}, {}, true},
        {"older upper-bound form as text", R"([{"id":"x","maxVolumeM3":10,"marginPercent":30,"maxDiscountPercent":10},{"id":"y","marginPercent":20,"maxDiscountPercent":5}])",
         {0, 10}, false},
        {"text that is no tier list", "not json", {}, true},
        {"empty text", "", {}, true},
        {"a number", qint64(4), {}, true},
        {"an empty list", CloudArray{}, {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<VolumePricingTier> tiers = OrganizationSettings::fromFirestore({{"volumePricingTiers", c.tiers}}).volumePricingTiers();
        if (c.isDefault) {
            // Stops before the indexing below if the list has another size.
            ASSERT_EQ(tiers.size(), 1u);
            EXPECT_EQ(tiers[0].minVolumeM3(), 0);
            EXPECT_EQ(tiers[0].marginPercent(), 25);
            EXPECT_EQ(tiers[0].maxDiscountPercent(), 20);
            continue;
        }
        std::vector<double> minimums;
        for (const VolumePricingTier &tier : tiers)
            minimums.push_back(tier.minVolumeM3());
        EXPECT_EQ(minimums, c.minimums);
    }
    // Both tiers claim the id "t". The first keeps it and the second gets a different one; the
    // test does not fix which.
    const std::vector<VolumePricingTier> repeated =
        OrganizationSettings::fromFirestore({{"volumePricingTiers", CloudArray{tierMap("t", 0, 25, 20), tierMap("t", 9, 20, 10)}}})
            .volumePricingTiers();
    ASSERT_EQ(repeated.size(), 2u);
    EXPECT_EQ(repeated[0].id(), "t");
    EXPECT_NE(repeated[1].id(), "t");
}

TEST_F(OrganizationSettingsTest, priceParametersSkipBrokenEntriesAndDefaultTheMissingOnes)
{
    const CloudMap labor = {{"key", "labor"}, {"name", "İşçilik"}, {"value", 750.0}, {"currency", "tl"}};
    // Complete except that its value is the text "12", which is not accepted as a number.
    const CloudMap broken = {{"key", "epdm"}, {"name", "EPDM"}, {"value", "12"}, {"currency", "tl"}};
    const BomUnitPriceParameters read =
        OrganizationSettings::fromFirestore({{"priceParams", CloudArray{labor, broken, "text"}}}).priceParams();
    EXPECT_EQ(read.byKey("labor").value(), 750);
    // The skipped entry and the one the list never named both end up equal to the entry of a
    // default-constructed set.
    EXPECT_EQ(read.byKey("epdm"), BomUnitPriceParameters().byKey("epdm"));
    EXPECT_EQ(read.byKey("transport"), BomUnitPriceParameters().byKey("transport"));
    // A list without a usable entry gives the full defaults, and so does a single entry stored
    // where the list belongs.
    EXPECT_EQ(OrganizationSettings::fromFirestore({{"priceParams", CloudArray{broken}}}).priceParams(), BomUnitPriceParameters());
    EXPECT_EQ(OrganizationSettings::fromFirestore({{"priceParams", labor}}).priceParams(), BomUnitPriceParameters());
}

TEST_F(OrganizationSettingsTest, theDocumentKeepsItsKeyOrderAndItsIntegerRevision)
{
    const CloudMap document = OrganizationSettings::defaults().withRevision(4).toFirestore();
    // Compared as an ordered list, so moving a field in the written document fails here even if
    // its value is right.
    EXPECT_EQ(document.keys(), (QStringList{"fullModuleWidth", "fullModuleLength", "halfModuleWidth", "halfModuleLength",
                                            "kdvRate", "usdRate", "eurRate", "maxDiscountRate", "defaultProfitability",
                                            "paymentTypes", "paymentTypeConfigs", "productionStages",
                                            "volumePricingTiers", "thicknessRules", "settingsRevision", "priceParams"}));
    // The number type matters as well as the value: the revision is stored as an integer.
    EXPECT_TRUE(document.value("settingsRevision").isInteger());
    EXPECT_EQ(document.value("settingsRevision").toInteger(), 4);
    // These fields hold whole numbers by default, such as 1080 and 20, and must still be written
    // as reals.
    for (const char *real : {"fullModuleWidth", "kdvRate", "usdRate", "maxDiscountRate"})
        EXPECT_TRUE(document.value(real).isDouble()) << real;
    // The payment types are written twice, as plain labels and as maps with their adjustments;
    // reading prefers the maps.
    EXPECT_EQ(document.value("paymentTypes").toArray().size(), 3u);
    EXPECT_TRUE(document.value("paymentTypeConfigs").toArray().at(0).isMap());
    // Fixed to the default parameter list, so adding or removing a default changes this count.
    EXPECT_EQ(document.value("priceParams").toArray().size(), 23u);
    EXPECT_EQ(document.value("priceParams").toArray().at(0).toMap().value("key").toText(), "steel_stainless");
}

TEST_F(OrganizationSettingsTest, aValueTakenFromTheStoreComesBackEquivalentThroughTheDocument)
{
    Installation installation;
    // A reference into the installation, which therefore has to live as long as the settings are
    // used.
    AppSettings &settings = *installation.settings;
    // The setters are coroutines; run finishes each one, so the store holds all the values before
    // the snapshot is taken below.
    run(settings.setPaymentTypes({PaymentTypeConfig("Peşin", -3), PaymentTypeConfig("Vadeli", 4.5)}));
    run(settings.setProductionStages({"Kesim", "Boya"}));
    run(settings.setVolumePricingTiers({VolumePricingTier("a", 0, 30, 15), VolumePricingTier("b", 25, 22, 9)}));
    // The exchange rates have at most two decimals, so the rounding on reading leaves them
    // unchanged and the round trip can be exact.
    run(settings.saveDimensionAndRateParameters({1000, 1000, 500, 1000, 18, 38.25, 41.5}));

    const OrganizationSettings written = OrganizationSettings::fromAppSettings(settings).withRevision(9);
    const OrganizationSettings read = OrganizationSettings::fromFirestore(written.toFirestore());
    EXPECT_TRUE(read.isEquivalentTo(settings));
    // Checked on its own because the equivalence above ignores the revision.
    EXPECT_EQ(read.settingsRevision(), 9);
    // Writing what was read must give the same document again, so the round trip neither adds nor
    // drops a field.
    EXPECT_EQ(read.toFirestore(), written.toFirestore());
}

TEST_F(OrganizationSettingsTest, equivalenceSeesEveryChangeButTheRevision)
{
    using Change = std::function<OrganizationSettings(const OrganizationSettings &)>;
    // Edits go through the document: write it out, change a key, read it back. Each variant has
    // thus passed the same reading rules as a stored document.
    const auto edited = [](const OrganizationSettings &s, const std::function<void(CloudMap &)> &edit) {
        CloudMap document = s.toFirestore();
        edit(document);
        return OrganizationSettings::fromFirestore(document);
    };
    struct Case {
        const char *name;
        Change change;
        bool equivalent;
    };
    // Just two rows stay equivalent: a changed revision, and kdvRate as the integer 20, which
    // reads as the same number as the real. A tier that differs in nothing but its id already
    // counts as a change.
    const Case cases[] = {
        {"revision only", [](const OrganizationSettings &s) { return s.withRevision(40); }, true},
        {"kdv", [&](const OrganizationSettings &s) { return edited(s, [](CloudMap &d) { d.insert("kdvRate", 19.0); }); }, false},
        {"stage order",
         [&](const OrganizationSettings &s) {
             return edited(s, [](CloudMap &d) { d.insert("productionStages", CloudArray{"Büküm", "Sac Kesim", "Kaynak", "Kumlama", "Boya", "Su Testi", "Montaj", "Sevkiyat"}); });
         },
         false},
        {"tier identifier",
         [&](const OrganizationSettings &s) {
             return edited(s, [&s](CloudMap &d) {
                 // Needs at least one tier in the current settings; its numbers are copied so that
                 // only the id differs.
                 const VolumePricingTier &tier = s.volumePricingTiers().front();
                 d.insert("volumePricingTiers", CloudArray{tierMap("renamed", tier.minVolumeM3(), tier.marginPercent(), tier.maxDiscountPercent())});
             });
         },
         false},
        {"an integer where a real was", [&](const OrganizationSettings &s) { return edited(s, [](CloudMap &d) { d.insert("kdvRate", qint64(20)); }); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new installation for each case, loaded before the snapshot, so no case sees the state
        // of another.
        Installation installation;
        run(installation.settings->loadSettings());
        const OrganizationSettings current = OrganizationSettings::fromAppSettings(*installation.settings);
        EXPECT_EQ(c.change(current).isEquivalentTo(*installation.settings), c.equivalent);
    }
}

TEST_F(OrganizationSettingsTest, applyingKeepsTheStoreFreeOfUnusableRates)
{
    Installation installation;
    AppSettings &settings = *installation.settings;
    const OrganizationSettings base = OrganizationSettings::defaults();
    // Made by the constructor and not from a document, because reading would already have replaced
    // the rates 0 and NaN with 46 and 53. The discount limit 140 and the profitability -3 lie
    // outside their range, and the lists are empty.
    const OrganizationSettings unusable(1000, 1000, 500, 1000, 18, 0, std::nan(""), 140, -3, {}, {}, {}, ThicknessRules::defaults(),
                                        BomUnitPriceParameters(), 3);
    // Sets rates that differ from the defaults 46 and 53, so that a kept rate cannot be mistaken
    // for a restored default.
    settings.setExchangeRates(38.5, 41.25);
    unusable.applyTo(settings);
    EXPECT_EQ(settings.fullModuleWidth(), 1000);
    EXPECT_EQ(settings.usdRate(), 38.5) << "kept";
    EXPECT_EQ(settings.eurRate(), 41.25) << "kept";
    // Out-of-range percentages are moved to the nearest limit, 140 to 100 and -3 to 0, whereas an
    // unusable rate is skipped.
    EXPECT_EQ(settings.maxDiscountRate(), 100);
    EXPECT_EQ(settings.defaultProfitability(), 0);
    // Empty lists are applied as they are and not replaced by defaults.
    EXPECT_TRUE(settings.paymentTypes().empty());
    EXPECT_TRUE(settings.volumePricingTiers().empty());
    // A usable rate does overwrite the store: 46 takes the place of the 38.5 kept above.
    base.applyTo(settings);
    EXPECT_EQ(settings.usdRate(), 46);
}
